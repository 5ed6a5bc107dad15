#pragma once

#include "binding/types/COSHeapDataType.h"
#include "binding/types/ValueTraits.h"

namespace qelcos {

/// References are equal when they lead to the same object.
inline bool operator==(const ObjectRef<ZBCOSAPI>& a, const ObjectRef<ZBCOSAPI>& b) { return a.get() == b.get(); }

/// The host counts what a list stands for, a list of object pointers, whatever the library holds in its place.
template <>
struct ValueSize<ObjectsOrEmpty> {
    static std::uint64_t of(const ObjectsOrEmpty& objects) {
        if (!objects) return sizeof(ZBCOSAPI*);
        return sizeof(boost::optional<std::vector<ZBCOSAPI*>>) + sizeof(ZBCOSAPI*) * objects->size();
    }
};

/// The data type of one object or none: its word is the object pointer, null for none. The word owns
/// nothing, so a copy is the word itself and a release does nothing.
class COSScalarOrEmpty final : public COSExtensionDataType {
public:
    using COSExtensionDataType::COSExtensionDataType;

    bool isEqual(kcos::COSValue a, kcos::COSValue b) const override { return a.asInteger() == b.asInteger(); }
    std::uint64_t getValueSize(kcos::COSValue /*value*/) const override { return sizeof(ZBCOSAPI*); }
    kcos::COSValue copyValue(kcos::COSValue value) const override { return value; }
    void destroyValue(kcos::COSValue /*value*/) const noexcept override {}
};

using COSVectorOrEmpty = COSHeapDataType<ObjectsOrEmpty>;

/// Between no object and `[]`, and between one live object of the class and its host object.
class COSScalarOrEmptyConversion final : public kcos::COSTypeConversion {
public:
    explicit COSScalarOrEmptyConversion(const HostClass& hostClass) : hostClass_(hostClass) {}

    kxArray toKxArray(kcos::COSValue value) const override;
    void dropValue(kcos::COSValue value) const override;
    kcos::COSValue fromKxArray(const kxArray& array) const override;
    bool mayAccept(const kxArray& array) const override;

private:
    HostClass hostClass_;
};

/// Between no list and `[]`, and between a list and a vector of live objects of the class. An empty list
/// goes out as `[]` too.
class COSVectorOrEmptyConversion final : public kcos::COSTypeConversion {
public:
    explicit COSVectorOrEmptyConversion(const HostClass& hostClass) : hostClass_(hostClass) {}

    kxArray toKxArray(kcos::COSValue value) const override;
    kcos::COSValue fromKxArray(const kxArray& array) const override;
    bool mayAccept(const kxArray& array) const override;

private:
    HostClass hostClass_;
};

}  // namespace qelcos
