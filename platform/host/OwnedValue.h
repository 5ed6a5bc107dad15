#pragma once

#include "host/COSDataType.h"

namespace kcos {

/// Hands a value back to the data type or the property that it came from, at the end of a scope.
template <class Source>
class OwnedValue {
public:
    OwnedValue(const Source& source, COSValue value) : source_(source), value_(value) {}
    ~OwnedValue() { source_.destroyValue(value_); }
    OwnedValue(const OwnedValue&) = delete;
    OwnedValue& operator=(const OwnedValue&) = delete;

    COSValue get() const { return value_; }

private:
    const Source& source_;
    COSValue value_;
};

}  // namespace kcos
