#pragma once

#include <boost/optional/optional.hpp>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "binding/types/ObjectArrays.h"
#include "host/COSDataType.h"
#include "toolbox/ObjectRef.h"

namespace qelcos {

/// How one kind of native value crosses to the host, as a property, an argument or a result alike:
///
///     static std::string word();                 its type word
///     static kcos::COSValue toValue(T);          a new value, which the receiver destroys through the data type
///     static T fromValue(kcos::COSValue);        reads a value that stays its holder's; may give a `const T&`
///
/// A further type derives its specialisation from `HeapTraits` or `IntegerTraits` and adds `word`.
template <class T>
struct ValueTraits;

/// References and constants cross as the plain type does.
template <class T>
using TraitsOf = ValueTraits<std::remove_cvref_t<T>>;

/// For logicals, integers and enumerations.
template <class T>
struct IntegerTraits {
    static kcos::COSValue toValue(T value) { return kcos::COSValue::fromInteger(static_cast<std::uint64_t>(value)); }
    static T fromValue(kcos::COSValue value) { return static_cast<T>(value.asInteger()); }
};

/// For a value that is held as a `new T`. A zero word reads as an empty `T`, as the host's own types read it.
template <class T>
struct HeapTraits {
    static kcos::COSValue toValue(T value) { return kcos::COSValue::fromPointer(new T(std::move(value))); }
    static const T& fromValue(kcos::COSValue value) {
        static const T empty{};
        const T* held = value.asPointer<T>();
        return held ? *held : empty;
    }
};

template <>
struct ValueTraits<bool> : IntegerTraits<bool> {
    static std::string word() { return "logical scalar"; }
};

template <>
struct ValueTraits<int> : IntegerTraits<int> {
    static std::string word() { return "int32 scalar"; }
};

template <>
struct ValueTraits<std::uint64_t> : IntegerTraits<std::uint64_t> {
    static std::string word() { return "uint64 scalar"; }
};

template <>
struct ValueTraits<double> {
    static std::string word() { return "double scalar"; }
    static kcos::COSValue toValue(double value) { return kcos::COSValue::fromDouble(value); }
    static double fromValue(kcos::COSValue value) { return value.asDouble(); }
};

template <>
struct ValueTraits<std::u16string> : HeapTraits<std::u16string> {
    static std::string word() { return "unicodeString"; }
};

template <>
struct ValueTraits<std::u16string_view> : ValueTraits<std::u16string> {
    static kcos::COSValue toValue(std::u16string_view text) { return HeapTraits::toValue(std::u16string(text)); }
};

template <>
struct ValueTraits<const char*> {
    static std::string word() { return "asciiString"; }
    static kcos::COSValue toValue(std::string_view text);
    static const char* fromValue(kcos::COSValue value) { return value.asPointer<const char>(); }
};

template <>
struct ValueTraits<std::string> : ValueTraits<const char*> {};

template <>
struct ValueTraits<std::vector<double>> : HeapTraits<std::vector<double>> {
    static std::string word() { return "Velorin numeric vector"; }
};

template <>
struct ValueTraits<std::vector<bool>> : HeapTraits<std::vector<bool>> {
    static std::string word() { return "Velorin logical vector"; }
};

template <>
struct ValueTraits<std::vector<std::u16string>> : HeapTraits<std::vector<std::u16string>> {
    static std::string word() { return "Velorin string or char vector"; }
};

template <>
struct ValueTraits<std::set<std::u16string>> : HeapTraits<std::set<std::u16string>> {
    static std::string word() { return "Velorin string or char set"; }
};

template <>
struct ValueTraits<kxArray> {
    static std::string word() { return "any"; }
    static kcos::COSValue toValue(kxArray array);
    static const kxArray& fromValue(kcos::COSValue value);
};

using ArrayTraits = ValueTraits<kxArray>;

/// The forms in which the objects of a class cross.
enum class ObjectForm { Scalar, Vector, ScalarOrEmpty, VectorOrEmpty };

/// "Velorin.Model scalar" and the like.
std::string getTypeWord(const HostClass& hostClass, ObjectForm form);

template <class T, ObjectForm form>
struct ObjectWord {
    static std::string word() { return getTypeWord(kHostClassOf<T>, form); }
};

/// The value of the list "or empty" form. An undo closure may keep one for longer than its objects live.
using ObjectsOrEmpty = boost::optional<std::vector<ObjectRef<ZBCOSAPI>>>;

/// `T&` and `const T&`: an object that must be there.
template <BoundClass T>
struct ValueTraits<T> : ObjectWord<T, ObjectForm::Scalar> {
    static kcos::COSValue toValue(const T& object) { return ArrayTraits::toValue(toKxArray(&object)); }
    static T& fromValue(kcos::COSValue value) { return fromKxArray<T&>(ArrayTraits::fromValue(value)); }
};

/// A result that passes to its host object.
template <BoundClass T>
struct ValueTraits<std::unique_ptr<T>> : ObjectWord<T, ObjectForm::Scalar> {
    static kcos::COSValue toValue(std::unique_ptr<T> object) {
        return ArrayTraits::toValue(toKxArray(object.release()));
    }
};

template <BoundClass T>
struct ValueTraits<BoundPtr<T>> : ObjectWord<T, ObjectForm::Scalar> {
    static kcos::COSValue toValue(const BoundPtr<T>& object) { return ArrayTraits::toValue(toKxArray(object.get())); }
};

/// An object, or null for `[]`. The word is the pointer itself, which owns nothing.
template <BoundClass T>
struct ValueTraits<T*> : ObjectWord<T, ObjectForm::ScalarOrEmpty> {
    static kcos::COSValue toValue(T* object) {
        return kcos::COSValue::fromPointer(static_cast<const ZBCOSAPI*>(object));
    }
    static T* fromValue(kcos::COSValue value) { return static_cast<T*>(value.asPointer<ZBCOSAPI>()); }
};

/// Any list of objects goes out; one comes in as a vector.
template <ObjectList List>
struct ValueTraits<List> : ObjectWord<detail::ElementOf<List>, ObjectForm::Vector> {
    static kcos::COSValue toValue(const List& objects) { return ArrayTraits::toValue(toKxArray(objects)); }
    static auto fromValue(kcos::COSValue value) {
        return fromKxArray<std::vector<detail::ElementOf<List>*>>(ArrayTraits::fromValue(value));
    }
};

/// A list, or none at all for `[]`.
template <BoundClass T>
struct ValueTraits<boost::optional<std::vector<T*>>> : ObjectWord<T, ObjectForm::VectorOrEmpty> {
    static kcos::COSValue toValue(const boost::optional<std::vector<T*>>& objects) {
        ObjectsOrEmpty references;
        if (objects) references.emplace(objects->begin(), objects->end());
        return HeapTraits<ObjectsOrEmpty>::toValue(std::move(references));
    }
    static boost::optional<std::vector<T*>> fromValue(kcos::COSValue value) {
        const ObjectsOrEmpty& references = HeapTraits<ObjectsOrEmpty>::fromValue(value);
        if (!references) return boost::none;
        std::vector<T*> objects;
        for (const ObjectRef<ZBCOSAPI>& reference : *references) {
            if (reference) objects.push_back(static_cast<T*>(reference.get()));
        }
        return objects;
    }
};

}  // namespace qelcos
