#pragma once

#include "binding/types/COSHeapDataType.h"
#include "binding/types/ValueTraits.h"

namespace qelcos {

/// References are equal when they lead to the same object.
inline bool operator==(const ObjectOrEmpty& a, const ObjectOrEmpty& b) { return a.get() == b.get(); }

// The host counts what a value stands for, one object pointer or a list of them, whatever the library
// holds in their place.
template <>
struct ValueSize<ObjectOrEmpty> {
    static std::uint64_t of(const ObjectOrEmpty& /*object*/) { return sizeof(ZBCOSAPI*); }
};

template <>
struct ValueSize<ObjectsOrEmpty> {
    static std::uint64_t of(const ObjectsOrEmpty& objects) {
        if (!objects) return sizeof(ZBCOSAPI*);
        return sizeof(boost::optional<std::vector<ZBCOSAPI*>>) + sizeof(ZBCOSAPI*) * objects->size();
    }
};

using COSScalarOrEmpty = COSHeapDataType<ObjectOrEmpty>;
using COSVectorOrEmpty = COSHeapDataType<ObjectsOrEmpty>;

/// Between no object and `[]`, and between one live object of the class and its host object.
class COSScalarOrEmptyConversion final : public kcos::COSTypeConversion {
public:
    explicit COSScalarOrEmptyConversion(const HostClass& hostClass) : hostClass_(hostClass) {}

    kxArray toKxArray(kcos::COSValue value) const override;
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
