/*
 * Checks the text helpers, the UUID class and the stacked error collectors on small inputs with
 * exact results. Most tests pair inputs that must change with close neighbours that must stay as
 * they are or be refused.
 */
#include "platform/host/HostTesting.h"
#include "toolbox/QelUuid.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/qelError.h"

namespace {

using host_testing::raisedBy;
using Text = std::u16string;

TEST(TextHelpers, RemoveOnlyUnneededBrackets) {
    // Brackets go where the name inside can stand without them; the space in "b c" keeps its pair.
    EXPECT_EQ(withoutUnneededBrackets(u"[a]+[b c]*[c].[s]"), u"a+[b c]*c.s");
    EXPECT_EQ(withoutUnneededBrackets(u"[a]+[b"), u"a+[b");
    // Unclosed, empty, nested, unopened, or around something that is no name: each of these stays
    // unchanged.
    for (const Text text : {u"[a", u"[]", u"[a[b]]", u"a]", u"[1]"}) EXPECT_EQ(withoutUnneededBrackets(text), text);
}

TEST(TextHelpers, TrimBothEnds) {
    EXPECT_EQ(trimmed(u"\t a b \n"), u"a b");
    EXPECT_EQ(trimmed(u"  "), u"");
    // Whitespace at one end only, each kind of it, and units below the space that are no whitespace.
    const struct {
        Text text, kept;
    } cases[] = {{u"a ", u"a"}, {u"\va", u"a"},       {u"\fa\r", u"a"}, {u"a b", u"a b"}, {u"\x01a\x1f", u"\x01a\x1f"},
                 {u"", u""},    {u"\t\n\v\f\r ", u""}};
    for (const auto& [text, kept] : cases) {
        EXPECT_EQ(Text(trimmedView(text)), kept) << "view";
        EXPECT_EQ(trimmed(text), kept);
    }
}

TEST(TextHelpers, SplitAtTheFirstAssignmentSign) {
    // The sign within ==, <=, >= or ~= does not split, nor does one between closed brackets. An
    // unclosed bracket protects nothing, so "[a=b" splits into "[a" and "b".
    const struct {
        Text text, left, right;
        bool found;
    } cases[] = {{u"x = a==b", u"x ", u" a==b", true},
                 {u"[a=b]=~c", u"[a=b]", u"~c", true},
                 {u"[a=b", u"[a", u"b", true},
                 {u"x=", u"x", u"", true},
                 {u"a<=b>=c~=d==e", u"a<=b>=c~=d==e", u"", false}};
    for (const auto& expected : cases) {
        // The same string serves as input and as left result, so the split must not overwrite it
        // while still reading. The stale text shows that the right side is emptied even when no
        // sign is found.
        Text left = expected.text, right = u"stale";
        EXPECT_EQ(STDStringHelpers::splitExpressionOnEqual(left, left, right).has_value(), expected.found);
        EXPECT_EQ(left, expected.left);
        EXPECT_EQ(right, expected.right);
    }
}

TEST(TextHelpers, NumberANameUntilItIsAccepted) {
    EXPECT_EQ(STDStringHelpers::getValidName(u"k", [](const Text&) { return true; }), u"k");
    // With "k" and "k_1" turned down, the counter goes on to 2.
    EXPECT_EQ(STDStringHelpers::getValidName(u"k", [](const Text& name) { return name != u"k" && name != u"k_1"; }),
              u"k_2");
}

TEST(TextHelpers, TruncateWithinTheLimitAndKeepSurrogatePairsWhole) {
    std::vector<Text> texts = {u"abcdef", u"abcdefg", u"ab\U0001F600cdef"};
    STDStringHelpers::truncateStrings(texts, 6);
    // The limit includes the dots: seven units become 3 + 3. In the last text a third unit would
    // cut the surrogate pair in half, so two are kept and the result has five.
    EXPECT_EQ(texts, (std::vector<Text>{u"abcdef", u"abc...", u"ab..."}));
    // The limit is shorter than the three dots, so 2 - 3 must not wrap around to a huge count.
    EXPECT_EQ(STDStringHelpers::truncateString(texts[0], 2), 2U);
}

TEST(Uuid, IsFreshAndSurvivesItsText) {
    const QelUuid uuid;
    EXPECT_NE(uuid, QelUuid());
    EXPECT_EQ(QelUuid(uuid.toString()), uuid);
    EXPECT_TRUE(kxIsValidIdentifier(createValidTessalIdFromUuidString()));
    // An empty text, one digit too many, and a first character that is no hexadecimal digit.
    for (const std::string& text : {std::string(), uuid.toString() + "0", "x" + uuid.toString().substr(1)}) {
        EXPECT_EQ(raisedBy([&] { QelUuid{text}; }), "Velorin:InvalidUUID") << text;
    }
}

TEST(Uuid, ReadsEveryFormAndWritesTheUsualOne) {
    const std::string usual = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    EXPECT_EQ(QelUuid(usual).toString(), usual);
    // An identifier may neither begin with a digit nor contain hyphens, hence the "id" in front
    // and the underscores.
    EXPECT_EQ(createValidTessalIdFromUuidString(QelUuid(usual)), u"id0f1e2d3c_4b5a_6978_8796_a5b4c3d2e1f0");
    for (const std::string text : {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}",
                                   "0f1e2d3c4b5a69788796a5b4c3d2e1f0"}) {
        EXPECT_EQ(QelUuid(text), QelUuid(usual)) << text;
    }
    // In turn: a digit outside the hexadecimal range, a hyphen one place late, a plus sign for a
    // hyphen, and one digit too few.
    for (const std::string text : {"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1fg", "0f1e2d3c-4b5a-6978-8796a-5b4c3d2e1f0",
                                   "0f1e2d3c-4b5a-6978-8796+a5b4c3d2e1f0", "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f"}) {
        EXPECT_EQ(raisedBy([&] { QelUuid{text}; }), "Velorin:InvalidUUID") << text;
    }
}

TEST(StackedErrors, GoToTheInnermostCollector) {
    const auto report = [](const char* identifier) {
        qelStackedError(qel::StackedMessageSource::Dose, nullptr, host_testing::Refused(), identifier);
    };
    // No collector exists yet. The report must pass without an error and must not turn up in a
    // collector made later.
    report("Test:Nobody");
    qel::StackedErrorCollector outer;
    {
        // While it lives, the inner collector takes the reports; when its scope ends, the outer
        // one receives them again.
        qel::StackedErrorCollector inner;
        report("Test:Inner");
        EXPECT_EQ(inner.errors.size(), 1U);
    }
    report("Test:Outer");
    ASSERT_EQ(outer.errors.size(), 1U);
    EXPECT_EQ(outer.errors[0].identifier, "Test:Outer");
}

}  // namespace
