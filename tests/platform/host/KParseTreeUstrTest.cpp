/*
 * Checks which texts the parser accepts, how it lists names and function calls, and how it
 * replaces names. Most tests parse one text and question the tree; the substitution tests also
 * compare a changed tree with one parsed afresh from the changed text. The functions added by
 * `setTessalFcn` are shared by all trees, so each test that adds "mine" takes it out again before
 * it ends.
 */
#include <gmock/gmock.h>

#include "host/KParseTreeUstr.h"
#include "platform/host/HostTesting.h"

namespace {

using fl::i18n::to_ustring;
using testing::ElementsAre;

// `init` raises an error on a text that is no expression, so this is for valid ones.
KParseTreeUstr parse(std::u16string text) {
    KParseTreeUstr tree;
    tree.init(std::move(text));
    return tree;
}

TEST(ParseTree, TellsExpressionsFromOtherTexts) {
    KParseTreeUstr tree;
    // Within brackets a name may hold spaces, operators and even a lone parenthesis, as in "[a +
    // (b]".
    for (const char* text : {"2.5e+06", ".5", "2.*x", "a.^-b ./ c", "~a ~= -+b", "a<=b && c || d|e", "f()",
                             "f(a, g(b)){1}.x", "[a + (b].[c d]", " ( a ) "}) {
        EXPECT_TRUE(tree.tryInit(to_ustring(text))) << text;
    }
    for (const char* text : {"",   " ",     "=",   "a = b", "a b", "2x",     "1e", "a +", "a & & b", "(a", "a)",
                             "()", "f(a,)", "f{}", "[]",    "[a",  "[a[b]]", "a.", "a.1", "_a",      "a;", "1.2.3"}) {
        // The tree first gets a valid text, so that the missing root below shows that a failed
        // `init` drops the old tree.
        tree.init(u"valid");
        EXPECT_NE(host_testing::raisedBy([&] { tree.init(to_ustring(text)); }), "") << text;
        EXPECT_FALSE(tree.hasRoot()) << text;
    }
}

TEST(ParseTree, BoundsNestingButNotLength) {
    constexpr std::size_t kMany = 200'000;
    KParseTreeUstr tree;
    // 200,000 open parentheses must be refused, not followed down until the stack runs out.
    EXPECT_FALSE(tree.tryInit(std::u16string(kMany, u'(') + u"a" + std::u16string(kMany, u')')));
    // As many signs and then as many additions are accepted, so a long chain of operators does not
    // count as nesting.
    std::u16string sum = std::u16string(kMany, u'-') + u"a";
    for (std::size_t i = 0; i < kMany; ++i) sum += u"+a";
    EXPECT_TRUE(tree.tryInit(sum));
}

TEST(ParseTree, IsAnIdentifierOnlyWhenItIsOneName) {
    // A name with one qualifier is still one name; parentheses, an index or a third part make it
    // something else.
    for (const char* text : {"k", " c.s ", "[my s]", "c.[my s]"})
        EXPECT_TRUE(parse(to_ustring(text)).isIdentifier()) << text;
    for (const char* text : {"1", "-k", "(k)", "k(1)", "a.b.c"})
        EXPECT_FALSE(parse(to_ustring(text)).isIdentifier()) << text;
}

TEST(ParseTree, ListsNamesAndLeavesOutFunctionsThatAreNoSymbols) {
    const auto tree = parse(u"exp(1e3*[k])*c.[my s].*pi + mine");
    std::vector<std::u16string> all, symbols;
    tree.parseJXExpression(all);
    // Names come in the order of the text, with their brackets, and include functions; the e3 in
    // 1e3 is part of a number.
    EXPECT_THAT(all, ElementsAre(u"exp", u"[k]", u"c.[my s]", u"pi", u"mine"));

    KParseTreeUstr::setTessalFcn(u"mine", true);
    // The predicate picks functions that count as symbols all the same: pi stays, while exp and
    // the added "mine" drop out.
    tree.parseJXExpression(symbols, [](const std::u16string& name) { return name == u"pi"; });
    KParseTreeUstr::setTessalFcn(u"mine", false);
    EXPECT_THAT(symbols, ElementsAre(u"[k]", u"c.[my s]", u"pi"));
    EXPECT_FALSE(KParseTreeUstr::isStrTessalFcn(u"mine"));
}

TEST(ParseTree, CallsAFunctionBeforeArgumentsOrAloneWhereItTakesNone) {
    const auto tree = parse(u"exp(k)*gamma + 2*pi - sin + mine + max()");
    KParseTreeUstr::setTessalFcn(u"mine", true);
    // exp and max have parentheses, though those of max are empty; pi and "mine" stand alone.
    // gamma and sin stand alone too, but need arguments, so they are not called.
    for (const char16_t* called : {u"exp", u"pi", u"mine", u"max"}) EXPECT_TRUE(tree.callsFunction(called));
    for (const char16_t* uncalled : {u"gamma", u"sin", u"k", u"cos"}) EXPECT_FALSE(tree.callsFunction(uncalled));
    KParseTreeUstr::setTessalFcn(u"mine", false);
    // The same tree now answers otherwise, so functions are looked up when asked for and not when
    // parsed.
    EXPECT_FALSE(tree.callsFunction(u"mine"));
}

TEST(ParseTree, SubstitutesWholeNamesAllAtOnce) {
    const auto tree = parse(u"a +  [b]*ab - c.a/c.s + 1e3*e3");
    // a and b change places, which replacing one after the other could not do. "ab", the a in c.a
    // and the e3 in 1e3 stay, and the key c.[s] also finds c.s.
    EXPECT_EQ(tree.traverseSubstitute({{u"a", u"b"}, {u"b", u"a"}, {u"c.[s]", u"[x y]"}, {u"e3", u"z"}}),
              u"b +  a*ab - c.a/[x y] + 1e3*z");
}

TEST(ParseTree, SubstitutesAsParsingTheSubstitutedTextWould) {
    struct Case {
        const char16_t* text;
        std::map<std::u16string, std::u16string> replacements;
    };
    // Among them are new names longer or shorter than the old, names in brackets, names with a
    // further part such as a.b.c, and a text with nothing to replace.
    const Case cases[] = {
        {u"k*E*S1", {{u"E", u"F"}}},
        {u" k*[E]*E + f(E){2}.x ", {{u"E", u"[free drug]"}}},
        {u"c.E.*E./c.[E] + c.E.x", {{u"c.E", u"c.[free drug]"}, {u"E", u"F"}}},
        {u"a.b.c + a.b", {{u"a.b", u"x"}}},
        {u"x.c + x", {{u"x", u"a.b"}}},
        {u"g(E, [my k]) + [my k]", {{u"[my k]", u"k"}, {u"E", u"long_name"}}},
        {u"1", {{u"E", u"F"}}},
    };
    for (const Case& test : cases) {
        const KParseTreeUstr tree = parse(test.text);
        const KParseTreeUstr substituted = tree.substituted(test.replacements);
        // The expected result: the replacement is done on the text, which is then parsed from the
        // start.
        const KParseTreeUstr reparsed = parse(tree.traverseSubstitute(test.replacements));
        const std::string shown = fl::i18n::to_string(test.text);
        EXPECT_EQ(substituted.text(), reparsed.text()) << shown;
        std::vector<std::u16string> names, expected;
        substituted.parseJXExpression(names);
        reparsed.parseJXExpression(expected);
        EXPECT_EQ(names, expected) << shown;
        // Both trees are asked about the same names, so a difference can only come from what they
        // hold as indexed.
        std::set<std::u16string> all(expected.begin(), expected.end()), indexed, expectedIndexed;
        substituted.fillSetWithSubsrefedComponentNames(all, indexed);
        reparsed.fillSetWithSubsrefedComponentNames(all, expectedIndexed);
        EXPECT_EQ(indexed, expectedIndexed) << shown;
        EXPECT_EQ(substituted.isIdentifier(), reparsed.isIdentifier()) << shown;
    }
}

TEST(ParseTree, FindsIndexedNames) {
    std::set<std::u16string> used;
    parse(u"[a](b) + c{1} + d.e.f + g.*h + i(1)")
        .fillSetWithSubsrefedComponentNames({u"a", u"b", u"c", u"d.e", u"g", u"h"}, used);
    // b stands inside an index but has none itself, the point after g belongs to an operator, and
    // i is indexed but was not asked for.
    EXPECT_THAT(used, ElementsAre(u"a", u"c", u"d.e"));
}

}  // namespace
