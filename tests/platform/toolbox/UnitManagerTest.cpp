/*
 * Checks how unit compositions are parsed, measured and matched to a quantity, and how units and
 * prefixes defined by the user live beside the built-in ones. Compositions are looked up by name
 * in the shared UnitManager, which gives a factor to SI and a quantity index. User definitions are
 * registered there too, stay linked to their objects so that later setters take effect, and go
 * when the session ends. The fixture therefore ends the session after each test that uses the
 * manager.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "host/Runtime.h"
#include "platform/host/HostTesting.h"
#include "toolbox/UnitManager.h"
#include "toolbox/UnitTables.h"

namespace {

using namespace QWUnits;
using fl::i18n::to_ustring;
using host_testing::raisedBy;

class Units : public testing::Test {
protected:
    void TearDown() override { tessal::endSession(); }

    // Registers the unit last, once its name, composition and multiplier are set. Errors are
    // passed on to the caller, and the returned object can still be changed after registration.
    std::shared_ptr<UnitRepresentation> define(std::u16string name, std::u16string composition, double multiplier = 1) {
        auto unit = units.createUnitRepresentation();
        unit->setName(std::move(name));
        unit->setCompositionString(std::move(composition));
        unit->setMultiplier(multiplier);
        units.registerUnit(unit);
        return unit;
    }

    UnitManager& units = UnitManager::Instance();
};

TEST_F(Units, GiveTheQuantityAndTheSizeOfAComposition) {
    // A quantity of -1 marks a composition that is valid and can be measured but matches no known
    // quantity, such as liter/(mole*second).
    const struct {
        const char* composition;
        int quantity;
        double siFactor;
    } cases[] = {{"milligram", 0, 1e-6},
                 {"megagram", 0, 1e3},
                 {"item", 1, 1 / 6.02214076e23},
                 {"hour", 3, 3600},
                 {"centimeter^3", 8, 1e-6},
                 {"calorie", 9, 4.184},
                 {"micromolarity", 14, 1e-3},
                 {"gram / (meter * meter^+2)", 15, 1e-3},
                 {"minute^-1", 16, 1.0 / 60},
                 {"gigahertz", 16, 1e9},
                 {"volt*second/ampere", 25, 1},
                 {"mole/minute", 27, 1.0 / 60},
                 {"1/mole/mole/second", 29, 1},
                 {"kilogram/day", 30, 1.0 / 86400},
                 {"pound/inch^2", 35, 703.0695796391593},
                 {"dimensionless*(hour/minute)^2", 36, 3600},
                 {"liter/(mole*second)", -1, 1e-3}};
    for (const auto& expected : cases) {
        const auto composition = to_ustring(expected.composition);
        EXPECT_EQ(static_cast<int>(units.getQuantityIdxFromCompositionString(composition)), expected.quantity)
            << expected.composition;
        // Compares the ratio with 1 because the factors run from about 1.7e-24 to 1e9; an absolute
        // tolerance of 1e-12 would accept nearly anything for the smallest.
        EXPECT_NEAR(units.measure(composition).siFactor / expected.siFactor, 1, 1e-12) << expected.composition;
    }
    EXPECT_EQ(getQuantityName(Quantity::AmountOverLength2), u"amount_over_length2");
}

TEST_F(Units, AreAllValidAndListedByQuantity) {
    std::vector<Quantity> quantities;
    for (const auto& name : units.getUnitNames()) quantities.push_back(units.getQuantityIdxFromCompositionString(name));
    EXPECT_EQ(quantities.size(), 52U);
    // Together with the sorted order this rules out a unit without a quantity, since its -1 would
    // come before Mass.
    EXPECT_EQ(quantities.front(), Quantity::Mass);
    EXPECT_TRUE(std::ranges::is_sorted(quantities));
    EXPECT_EQ(units.getUnitPrefixManager().getPrefixNames().size(), 14U);
}

TEST(UnitTables, GiveEachPrefixASymbolAndAnExponentOfItsOwn) {
    std::vector<int> exponents;
    std::set<std::u16string_view> symbols;
    for (const auto& prefix : tables::kPrefixes) {
        exponents.push_back(prefix.exponent);
        symbols.insert(prefix.symbol);
        EXPECT_LE(prefix.symbol.size(), 1U);
    }
    // The prefix table may be in another order, but kPrefixExponents has to be ascending and hold
    // the same exponents.
    std::ranges::sort(exponents);
    EXPECT_EQ(exponents, std::vector(tables::kPrefixExponents.begin(), tables::kPrefixExponents.end()));
    // The set folds equal symbols into one, so 14 also means that at most one prefix has the empty
    // symbol.
    EXPECT_EQ(symbols.size(), 14U);
    EXPECT_EQ(tables::kPrefixes[0].symbol, u"");
    EXPECT_EQ(tables::kPrefixes[6].symbol, u"D");
}

TEST_F(Units, RefuseBadCompositions) {
    const auto errorOf = [&](const std::string& text) {
        return raisedBy([&] { units.errForInvalidUnitComposition(to_ustring(text)); });
    };
    // These are well formed but name nothing known: symbols are not names, case matters, a prefix
    // needs a unit and cannot be doubled, and 2 is not accepted as a factor, although 1 is.
    for (const char* text : {"mg", "Gram", "milli", "millimilligram", "2*gram"}) {
        EXPECT_EQ(errorOf(text), "Velorin:Units:UnknownUnit") << text;
    }
    // The last two fail on size: one exponent is too large as written, the other when 999999 is
    // multiplied by 999999.
    for (const char* text : {"", "gram*", "gram gram", "(gram", "gram)", "gram^", "gram^1.5", "gram^99999999999",
                             "(gram^999999)^999999"}) {
        EXPECT_EQ(errorOf(text), "Velorin:Units:InvalidComposition") << text;
    }
    // Very deep nesting has to end in an ordinary error; a parser that recursed without a bound
    // could exhaust the stack here.
    EXPECT_EQ(errorOf(std::string(100'000, '(')), "Velorin:Units:InvalidComposition");
}

TEST_F(Units, OfTheUserTakeEffectAtOnceAndLastForTheSession) {
    const auto replaced = define(u"dose", u"mole");
    const auto dose = define(u"dose", u"milligram", 5);
    // Raises nothing although gram is built in, because the second dose took the place of this
    // unit and it is no longer registered.
    replaced->setName(u"gram");
    dose->setMultiplier(2);
    dose->setName(u"pill");
    // Follows both later changes: 1e3 for kilo, times 2, times 1e-6 for the milligram gives 2e-3.
    EXPECT_DOUBLE_EQ(units.measure(u"kilopill").siFactor, 2e-3);
    EXPECT_FALSE(units.isUnitRegistered(u"dose"));

    const auto prefix = units.getUnitPrefixManager().createUnitPrefix();
    prefix->setName(u"atto");
    units.getUnitPrefixManager().registerPrefix(prefix);
    prefix->setExponent(-18);
    // Fractions, huge values and NaN are refused, and the exponent stays at -18, as the measure
    // below shows.
    for (const double bad : {1.5, 1e300, std::nan("")}) EXPECT_NE(raisedBy([&] { prefix->setExponent(bad); }), "");
    EXPECT_DOUBLE_EQ(units.measure(u"attomole").siFactor, 1e-18);

    tessal::endSession();
    EXPECT_FALSE(units.isUnitRegistered(u"pill"));
}

TEST_F(Units, RefuseDefinitionsThatWouldBreakOthers) {
    const auto a = define(u"a", u"gram");
    define(u"b", u"a/second");
    // b is built on a, so defining a by b closes a circle, and the prefix in millib does not hide
    // it.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { define(u"gram", u"mole"); }, "BuiltIn"},
        {[&] { define(u"", u"mole"); }, "EmptyName"},
        {[&] { define(u"c", u"nothing"); }, "UnknownUnit"},
        {[&] { define(u"a", u"b"); }, "CircularUnit"},
        {[&] { a->setCompositionString(u"millib"); }, "CircularUnit"},
        {[&] { a->setName(u"b"); }, "NameTaken"},
        {[&] { units.getUnitRepresentation(u"hour")->setMultiplier(1); }, "BuiltIn"},
        {[&] { units.unregisterUnit(u"hour"); }, "BuiltIn"}};
    for (const auto& [action, error] : cases) EXPECT_EQ(raisedBy(action), "Velorin:Units:" + error);
    // After all the refusals b still resolves through the first a, gram per second.
    EXPECT_EQ(units.getQuantityIdxFromCompositionString(u"b"), Quantity::MassOverTime);
}

TEST_F(Units, AreFoundInATextAsWholeWords) {
    // The last argument is true when the word is looked for as a unit and false when it is looked
    // for as a prefix.
    const auto contains = &QuantityStringParser::doesStringContainUnitOrPrefix;
    // The text need not be a valid composition: the open parenthesis does not matter, and gram is
    // found behind its prefix.
    EXPECT_TRUE(contains(u"gram", u"1/(milligram^2", true));
    EXPECT_TRUE(contains(u"milli", u"hour*milligram", false));
    EXPECT_FALSE(contains(u"mole", u"molecule", true));
    // A prefix counts only in front of a known unit, so neither the start of millipede nor milli
    // alone is a match.
    EXPECT_FALSE(contains(u"milli", u"millipede*milli", false));
}

}  // namespace
