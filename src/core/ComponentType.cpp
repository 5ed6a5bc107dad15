/*
 * One table pairs component kinds with their type strings, and the lookups in both directions
 * search it from the top.
 */
#include "core/ComponentType.h"

#include <algorithm>
#include <array>

namespace qelcos {
namespace {

constexpr auto kTypeWords = std::to_array<TypeWord>({
    {bcomptype::AbstractKineticLaw, "abstract_kinetic_law"},
    {bcomptype::Model, "qelmodel"},
    {bcomptype::Event, "event"},
    {bcomptype::Parameter, "parameter"},
    {bcomptype::Reaction, "reaction"},
    {bcomptype::Root, "qelroot"},
    {bcomptype::Rule, "rule"},
    {bcomptype::Species, "species"},
    {bcomptype::Unit, "unit"},
    {bcomptype::UnitPrefix, "unitprefix"},
    {bcomptype::KineticLaw, "kineticlaw"},
    {bcomptype::Variant, "variant"},
    {bcomptype::Compartment, "compartment"},
    {bcomptype::RepeatDose, "repeatdose"},
    {bcomptype::ScheduleDose, "scheduledose"},
    {bcomptype::Observable, "observable"},
});

}  // namespace

std::span<const TypeWord> getTypeWords() { return kTypeWords; }

const char* getCompStringTypeFromEnum(bcomptype type) {
    // `RepeatDose` (13) lies above `Compartment` (12) and gives null here, although the table has
    // a word for it.
    if (type > bcomptype::Compartment) return nullptr;
    // The result of `find` is dereferenced without a test for the end, so each value from 0 to 12
    // needs a row in the table.
    return std::ranges::find(kTypeWords, type, &TypeWord::type)->word.data();
}

bcomptype getCompEnumTypeFromString(std::u16string_view text) {
    for (const auto& [type, word] : kTypeWords) {
        if (std::ranges::equal(word, text)) return type;
    }
    return bcomptype::Unknown;
}

}  // namespace qelcos
