#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qel {

enum class bcomptype : std::uint32_t {
    AbstractKineticLaw = 0,
    Model = 1,
    Event = 2,
    Parameter = 3,
    Reaction = 4,
    Root = 5,
    Rule = 6,
    Species = 7,
    Unit = 8,
    UnitPrefix = 9,
    KineticLaw = 10,
    Variant = 11,
    Compartment = 12,
    RepeatDose = 13,
    ScheduleDose = 14,
    ConfigurationSet = 15,
    Library = 22,
    Observable = 23,
    Unknown = 25,
};

}  // namespace qel

namespace qelcos {

using qel::bcomptype;

struct TypeWord {
    bcomptype type;
    std::string_view word;
};

/// Every kind that has a type string, with that string.
std::span<const TypeWord> getTypeWords();

/// The type string of the kinds up to `Compartment`; null for the others.
const char* getCompStringTypeFromEnum(bcomptype type);

/// Exact and case-sensitive; `Unknown` for any other text.
bcomptype getCompEnumTypeFromString(std::u16string_view text);

}  // namespace qelcos
