#pragma once

#include "host/COSPropInfo.h"

namespace qelcos {

/// Owns one value of a property, in its native form. It reads and writes through the bare getter and setter.
class PropertyValue {
public:
    /// The value that the native object has now.
    PropertyValue(const kcos::COSPropInfo& property, void* native)
        : property_(property), type_(property.getDataType()), value_(property.getNativeValue(native)) {}

    /// A user error when the array does not fit the property's type.
    PropertyValue(const kcos::COSPropInfo& property, const kxArray& array)
        : property_(property), type_(property.getDataType()), value_(property.getConversion().fromKxArray(array)) {}

    /// Takes over a value of the property's type.
    struct TakeOver {};
    PropertyValue(const kcos::COSPropInfo& property, kcos::COSValue value, TakeOver /*tag*/)
        : property_(property), type_(property.getDataType()), value_(value) {}

    ~PropertyValue() { type_.destroyValue(value_); }
    PropertyValue(const PropertyValue&) = delete;
    PropertyValue& operator=(const PropertyValue&) = delete;

    kxArray toKxArray() const { return property_.getConversion().toKxArray(value_); }

    /// The text of the array that `toKxArray` would make; false where the property's type does not hold texts.
    bool writeText(std::u16string& text) const { return property_.getConversion().writeText(value_, text); }
    bool isHeldBy(void* native) const { return type_.isEqual(value_, PropertyValue(property_, native).value_); }
    void writeTo(void* native) const { property_.setNativeValue(native, value_); }

    /// See `kcos::COSPropInfo::fillNativeValue`.
    void fillInto(void* native) const { property_.fillNativeValue(native, value_); }

private:
    const kcos::COSPropInfo& property_;
    const kcos::COSDataType& type_;
    kcos::COSValue value_;
};

/// Whether the type word begins with the qualified name of a class, as "Velorin.Species vector" does.
inline bool hasClassType(const kcos::COSPropInfo& property) {
    return property.getTypeWord().find('.') != std::string::npos;
}

}  // namespace qelcos
