#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/Enumeration.h"
#include "host/kxArray.h"

namespace kcos {

/// One word whose meaning its data type gives: a scalar's bits or a pointer to a native value.
class COSValue {
public:
    constexpr COSValue() = default;

    static constexpr COSValue fromInteger(std::uint64_t value) { return COSValue(value); }
    static constexpr COSValue fromDouble(double value) { return COSValue(std::bit_cast<std::uint64_t>(value)); }
    static COSValue fromPointer(const void* value) { return COSValue(std::bit_cast<std::uint64_t>(value)); }

    constexpr std::uint64_t asInteger() const { return word_; }
    constexpr double asDouble() const { return std::bit_cast<double>(word_); }
    template <class T>
    T* asPointer() const {
        return static_cast<T*>(std::bit_cast<void*>(word_));
    }

private:
    constexpr explicit COSValue(std::uint64_t word) : word_(word) {}

    std::uint64_t word_ = 0;
};

/// What `getKind` answers: the host's own types are of the first kind, the types that a library adds of the second.
inline constexpr int kBuiltInTypeKind = 0;
inline constexpr int kExtensionTypeKind = 7;

/// What `compare` answers for two values that are not equal and have no order.
inline constexpr int kUnorderedValues = 2;

/// How the host holds the values of one type word. The defaults describe the host's own types.
///
/// The host calls these operations by their place in the table of virtual functions, so their order is
/// part of the interface: add none in between, and reorder none.
class COSDataType {
public:
    virtual ~COSDataType() = default;

    virtual const char* getName() const = 0;

    /// The text under which the type is registered.
    virtual const char* getDisplayName() const { return getName(); }

    /// Texts for the host's help; null where a type has none.
    virtual const char* getDescription() const { return nullptr; }
    virtual const char* getDetailedDescription() const { return nullptr; }
    virtual const char* getPossibleValuesDescription() const { return nullptr; }

    /// Whether `getPossibleValues` lists every value that the type can hold.
    virtual bool isPossibleValuesFinite() const { return false; }
    virtual Enumeration<COSValue> getPossibleValues() const { return {}; }

    /// The zero word, which every type reads as its empty value or at least lets `destroyValue` take.
    virtual COSValue getDefaultValue() const { return {}; }

    virtual int getKind() const { return kBuiltInTypeKind; }

    /// The package that added the type; empty for the host's own.
    virtual const char* getPackageName() const { return ""; }
    virtual bool isHostBuiltIn() const { return true; }
    virtual bool isExtensionType() const { return false; }

    virtual bool isEqual(COSValue a, COSValue b) const = 0;

    /// The host knows no NaN inside another type's value, so it asks `isEqual`.
    virtual bool isEqualWithEqualNans(COSValue a, COSValue b) const { return isEqual(a, b); }

    /// Identical values are equal, NaNs included.
    virtual bool isIdentical(COSValue a, COSValue b) const { return isEqualWithEqualNans(a, b); }

    /// 0 for equal values, else `kUnorderedValues`, unless a type orders its values.
    virtual int compare(COSValue a, COSValue b) const { return isEqual(a, b) ? 0 : kUnorderedValues; }

    /// The bytes that the host counts for one value: the word alone, unless a type says otherwise.
    virtual std::uint64_t getValueSize(COSValue /*value*/) const { return sizeof(COSValue); }

    virtual COSValue copyValue(COSValue value) const = 0;

    /// What the host calls to copy: `copyValue`, whichever type overrides it.
    virtual COSValue copyInternal(COSValue value) const { return copyValue(value); }

    /// Accepts the zero word.
    virtual void destroyValue(COSValue value) const noexcept = 0;

    /// What the host calls to release: `destroyValue`, whichever type overrides it.
    virtual void destroyInternal(COSValue value) const noexcept { destroyValue(value); }

    /// Equal values have equal codes. The host cannot look inside another type's value, so all values of
    /// such a type share one code.
    virtual std::uint64_t getHashCode(const COSValue& /*value*/) const { return 0; }

    /// Whether a value can hold host objects, which `getInterfaces` then lists.
    virtual bool canContainInterfaces() const { return false; }

    /// The repository owns the types, so the host's references change nothing.
    virtual void getReference() const {}
    virtual void releaseReference() const {}

    /// The host objects in a value: those of the host array, where the value is one, else none. They stay
    /// alive while the enumeration does.
    virtual Enumeration<COSInterface*> getInterfaces(COSValue value) const;

    /// The host's code for the layout of a value; 0 for none.
    virtual int getTessalFormat() const { return 0; }

    /// Whether the value is a `kxArray*`, null read as `[]`.
    virtual bool isTessalArrayType() const { return false; }
};

/// Translates between the values of one data type and host arrays.
class COSTypeConversion {
public:
    virtual ~COSTypeConversion() = default;

    virtual kxArray toKxArray(COSValue value) const = 0;

    /// Does what making the array of `value` and letting go of it at once would do, for a caller that drops the
    /// value; the caller still destroys `value`. Letting go of a handle can free its object, so here it does just
    /// that; a type whose arrays can be let go of without effect does nothing.
    virtual void dropValue(COSValue value) const { static_cast<void>(toKxArray(value)); }

    /// A new value, which the caller destroys through the data type; a user error when the array does not fit.
    virtual COSValue fromKxArray(const kxArray& array) const = 0;

    /// A quick test that lets the choice of an overload avoid an exception. False only where
    /// `fromKxArray` would raise.
    virtual bool mayAccept(const kxArray& /*array*/) const { return true; }

    /// Where `array` already holds the value as this type stores it, a pointer to it, which can stand for a
    /// converted input that the caller keeps for the call and never destroys; null where a value must be made.
    /// Asked of every input of every call, so it is a virtual call here rather than a look-up of the type.
    virtual const void* borrow(const kxArray& /*array*/) const { return nullptr; }

    /// Quicker paths than an array for a type whose values are texts, as saving and loading take them; other
    /// types answer false. `writeText` gives the text of the array that `toKxArray` would make. `readText` gives
    /// what `fromKxArray` would give for the text as a string, and false, with nothing done, where that would raise.
    virtual bool writeText(COSValue /*value*/, std::u16string& /*text*/) const { return false; }
    virtual bool readText(std::u16string& /*text*/, COSValue& /*value*/) const { return false; }
};

/// The data types by type word.
///
/// The host's own words and what their values are:
///   "logical scalar", "int32 scalar", "uint32 scalar", "uint64 scalar", enumerations   the integer
///   "double scalar"                                                                    the bits
///   "unicodeString"; "asciiString"                          `new std::u16string`; `new char[]`, zero-terminated
///   "any" (null reads as []), and "X", "X scalar", "X vector" for a class X            `new kxArray`
///   "Velorin numeric vector"; "Velorin logical vector"      `new std::vector<double>`; `new std::vector<bool>`
///   "Velorin string or char vector"; "Velorin string or char set"   a new vector or set of `std::u16string`
class COSTypeRepository {
public:
    /// An unknown word is a user error. The references stay valid when the word is removed.
    static const COSDataType& getType(std::string_view word);
    static const COSTypeConversion& getConversion(std::string_view word);
    static bool hasType(std::string_view word);

    /// Takes effect at once and replaces what the word meant before.
    static void addType(std::string word, std::unique_ptr<COSDataType> type,
                        std::unique_ptr<COSTypeConversion> conversion);
    static void removeType(std::string_view word);
};

/// Remembers what one type word means until the repository changes. Always ask it for the same word.
class COSTypeCache {
public:
    const COSDataType& getType(std::string_view word) const;
    const COSTypeConversion& getConversion(std::string_view word) const;

    /// As above, for a word that is dearer to find than the cache is to check: `word()` gives it.
    template <class Word>
    const COSDataType& getTypeOnDemand(const Word& word) const {
        if (!isCurrent()) refresh(word());
        return *type_;
    }
    template <class Word>
    const COSTypeConversion& getConversionOnDemand(const Word& word) const {
        if (!isCurrent()) refresh(word());
        return *conversion_;
    }

private:
    bool isCurrent() const;
    void refresh(std::string_view word) const;

    mutable const COSDataType* type_ = nullptr;
    mutable const COSTypeConversion* conversion_ = nullptr;
    mutable std::uint64_t revision_ = 0;
};

/// An enumeration whose values scripts see as names.
class TypedEnumStringType {
public:
    /// Registers the type under `name`. Names are then accepted in any letter case. `noun` says in errors what a
    /// value is, as in "a rule type"; without it a value is "a valid choice".
    static TypedEnumStringType& createCaseInsensitiveInstance(std::string name, std::string noun = {});

    virtual void addValue(std::uint32_t value, std::string_view name) = 0;

protected:
    ~TypedEnumStringType() = default;
};

}  // namespace kcos
