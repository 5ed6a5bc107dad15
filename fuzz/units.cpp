/*
 * Checks the unit manager against itself on one input: validation and measuring must agree, a
 * composition divided by itself must have no dimension, and a unit registered with that
 * composition must share its quantity index.
 */
#include <algorithm>

#include "Fuzz.h"
#include "host/Text.h"
#include "toolbox/UnitManager.h"

namespace fuzz {

void check(std::string_view input) {
    using namespace QWUnits;
    UnitManager& manager = UnitManager::Instance();
    const std::u16string text = fl::i18n::to_ustring(input);
    // Both results are dropped, since these calls only have to survive the text.
    QuantityStringParser::doesStringContainUnitOrPrefix(u"mole", text, true);
    QuantityStringParser::doesStringContainUnitOrPrefix(u"milli", text, false);

    Measure measure;
    const bool valid = accepts([&] { measure = manager.measure(text); });
    require(valid == accepts([&] { manager.errForInvalidUnitComposition(text); }), "what is valid can be measured");
    // Wrapping adds a level, which the deepest valid composition has no room for.
    constexpr int kFewParentheses = 100;
    if (!valid || std::ranges::count(text, u'(') > kFewParentheses) return;

    const Measure ratio = manager.measure(u'(' + text + u")/(" + text + u')');
    require(ratio.exponents == Measure().exponents, "a composition over itself has no dimension");

    const auto unit = manager.createUnitRepresentation();
    unit->setName(u"fuzzed");
    unit->setCompositionString(text);
    manager.registerUnit(unit);
    // The kilo prefix changes the scale but not the dimension, so both indices must match.
    require(
        manager.getQuantityIdxFromCompositionString(u"kilofuzzed") == manager.getQuantityIdxFromCompositionString(text),
        "a unit measures what its composition does");
    // The manager outlives this call, so the name must be free again for the next input.
    manager.unregisterUnit(u"fuzzed");
}

}  // namespace fuzz
