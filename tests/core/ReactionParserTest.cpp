// Reading equations and names: what is read back, what is refused, and the canonical forms.

#include <gtest/gtest.h>

#include <limits>

#include "core/ReactionParser.h"
#include "host/Text.h"
#include "reactions/ReactionExpression.h"

namespace qelcos {
namespace {

using fl::i18n::to_string;
using fl::i18n::to_ustring;

struct Case {
    const char* text;
    const char* expected;
};

std::string canonicalText(const char* text) {
    const auto parsed = ReactionParser::parse(to_ustring(text));
    if (!parsed) return "bad parse";
    // The lookup gives null for every token, so names are written as parsed, without a model to
    // take them from.
    return to_string(ReactionExpression(*parsed, [](const ReactionToken&) { return nullptr; }).getExpressionString());
}

TEST(ReactionParser, WritesWhatItReadsCanonically) {
    // A plus without blanks, or a number that touches a name, belongs to the name. A number with
    // both a point and an exponent is not read as a coefficient: 2.5e3 A is one name, and 2500000
    // is written out in full where 1000000 becomes 1e+06.
    const Case cases[] = {
        {" 2.0 A  +  B ->C", "2 A + B -> C"},
        {"null <-> .5 c.[s]", "null <-> 0.5 c.s"},
        {"my species -> 2e3 [c 1].[s 1]", "[my species] -> 2000 [c 1].[s 1]"},
        {"A+B + 2A -> 2.5e3 A", "[A+B] + [2A] -> [2.5e3 A]"},
        {"1e -> 1e- x + -x + <y", "[1e] -> [1e- x] + [-x] + [<y]"},
        {"[a.b] + [a -> b] -> c.2", "[a.b] + [a -> b] -> c.[2]"},
        {"1.0000001 A -> 1.23456789 B", "1 A -> 1.23457 B"},
        {"2500000 A + 1234567890 B -> 0.000015 C", "2500000 A + 1234570000 B -> 0.000015 C"},
        {"1000000 A -> 0.00001 B", "1e+06 A -> 1e-05 B"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(canonicalText(text), expected) << text;
        EXPECT_NE(canonicalText(expected), "bad parse") << text;
    }
}

TEST(ReactionParser, RefusesWhatBreaksTheGrammar) {
    // The arrow needs blanks around it, so A->B is refused. A coefficient must not be zero or
    // leave the range of a double, as 1e999 and 1e-999 do.
    for (const char* text : {"",          "  ",           "A ->",          "A ->  ",    "-> B",       "A + -> B",
                             "A -> B +",  "A -> B -",     "A -> 2",        "A->B",      "A <- B",     "A < B",
                             "A +B -> C", "0 A -> B",     "2 3 -> B",      ". A -> B",  "a.b.c -> x", "c. A -> x",
                             "c.-A -> x", "A -> c.",      "[a -> b",       "[a]b -> c", "[a[b] -> c", "a] -> b",
                             "a[b -> c",  "1e999 A -> B", "1e-999 A -> B", "[].a -> b", "A -> B -> C"}) {
        EXPECT_EQ(canonicalText(text), "bad parse") << text;
    }
    // The length is given so that the text goes on past the null character; without it the string
    // would end after A.
    EXPECT_FALSE(ReactionParser::parse(std::u16string(u"A\0 -> B", 7)));
}

TEST(ReactionParser, GivesNamesTheirCanonicalForm) {
    // An empty result means that the name is refused. A species name may carry a coefficient,
    // which is dropped: 2 A gives A, and a lone 2 has no name left. For a parameter, 2 is itself a
    // name.
    const struct {
        const char* name;
        const char* asSpecies;
        const char* asParameter;
    } cases[] = {
        {" A B ", "[A B]", "[A B]"},
        {"[c].[my s]", "c.[my s]", "c.[my s]"},
        {"2", "", "[2]"},
        {"2 A", "A", ""},
        {"2 ", "", ""},
        {"A -> B", "", ""},
        {"x ]* [y", "", ""},
        {"2]", "", ""},
    };
    for (const auto& [name, asSpecies, asParameter] : cases) {
        EXPECT_EQ(to_string(getCanonicalSpeciesName(to_ustring(name))), asSpecies) << name;
        EXPECT_EQ(to_string(getCanonicalParameterName(to_ustring(name))), asParameter) << name;
    }

    // Here each entry is a single name: the dot in c.x is part of it and calls for brackets.
    std::vector<std::u16string> names{u"A", u"my s", u"2", u"c.x", u""};
    bracketNames(names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"[my s]", u"[2]", u"[c.x]", u""}));
}

TEST(ReactionParser, ReadsBackCoefficientsOfAnySize) {
    using Limits = std::numeric_limits<double>;
    for (const double value : {1.0 / 3, 2.5e6, 1.5e-5, 1.23456789e200, Limits::max(), Limits::min()}) {
        const auto exact = ReactionParser::parseSpeciesName(formatExactCoefficient(value) + u" A");
        const auto shown = ReactionParser::parseSpeciesName(formatCoefficient(value) + u" A");
        ASSERT_TRUE(exact && shown) << value;
        EXPECT_EQ(exact->coefficient, value);
        // The error is taken relative to the value, as the values run from about 1e-308 to 1e308.
        EXPECT_NEAR(shown->coefficient / value, 1, 1e-5);
    }
}

}  // namespace
}  // namespace qelcos
