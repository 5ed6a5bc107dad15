#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/COSDataType.h"

namespace qelcos {

/// The package that every data type of the library reports, whatever package its class lies in.
inline constexpr const char* kTypePackage = "Velorin";

/// The bytes that the host counts for one value of `T`: `static std::uint64_t of(const T&)`. Each kind
/// of value gives its own, beside its `ValueTraits`.
template <class T>
struct ValueSize;

/// What every data type that the library adds has in common: its word, and that it is the package's.
class COSExtensionDataType : public kcos::COSDataType {
public:
    explicit COSExtensionDataType(std::string word) : word_(std::move(word)) {}

    const char* getName() const final { return word_.c_str(); }
    int getKind() const final { return kcos::kExtensionTypeKind; }
    const char* getPackageName() const final { return kTypePackage; }
    bool isHostBuiltIn() const final { return false; }
    bool isExtensionType() const final { return true; }

private:
    std::string word_;
};

/// The data type of a word whose values are a `new T` each, compared with `==`.
template <class T>
class COSHeapDataType final : public COSExtensionDataType {
public:
    using COSExtensionDataType::COSExtensionDataType;

    /// Two zero words are equal, and a zero word equals no value.
    bool isEqual(kcos::COSValue a, kcos::COSValue b) const override {
        const T* first = a.asPointer<T>();
        const T* second = b.asPointer<T>();
        return first && second ? *first == *second : first == second;
    }

    std::uint64_t getValueSize(kcos::COSValue value) const override {
        const T* held = value.asPointer<T>();
        return held ? ValueSize<T>::of(*held) : 0;
    }

    kcos::COSValue copyValue(kcos::COSValue value) const override {
        const T* held = value.asPointer<T>();
        return held ? kcos::COSValue::fromPointer(new T(*held)) : value;
    }
    void destroyValue(kcos::COSValue value) const noexcept override { delete value.asPointer<T>(); }
};

}  // namespace qelcos
