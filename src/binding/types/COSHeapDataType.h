#pragma once

#include <string>
#include <utility>

#include "host/COSDataType.h"

namespace qelcos {

/// The data type of a word whose values are a `new T` each, compared with `==`.
template <class T>
class COSHeapDataType final : public kcos::COSDataType {
public:
    explicit COSHeapDataType(std::string word) : word_(std::move(word)) {}

    const char* getName() const override { return word_.c_str(); }
    bool isEqual(kcos::COSValue a, kcos::COSValue b) const override { return *a.asPointer<T>() == *b.asPointer<T>(); }
    kcos::COSValue copyValue(kcos::COSValue value) const override {
        return kcos::COSValue::fromPointer(new T(*value.asPointer<T>()));
    }
    void destroyValue(kcos::COSValue value) const noexcept override { delete value.asPointer<T>(); }

private:
    std::string word_;
};

}  // namespace qelcos
