/*
 * Checks text conversion between UTF-8 and UTF-16, the rendering of messages, the route of
 * warnings, feature overrides and the end of a session. The warning tests install handlers that
 * note each identifier they hear in a vector, raise warnings and compare the vectors, so the order
 * of raising and closing is what they prove. The session test builds on the classes of
 * HostTesting.h and on its count of live natives, which the whole process shares.
 */
#include <cmath>

#include "HostTesting.h"
#include "host/Runtime.h"

namespace host_testing {
namespace {

// The placeholders stand in reverse order and {x} is no number, so one message shows that
// arguments go by index and that other braces stay as they are.
CATALOGUE_MESSAGE(Pair, "{1} before {0}, {x}");

TEST(HostText, IllFormedInputIsReplacedWithoutLosingItsNeighbours) {
    EXPECT_EQ(fl::i18n::to_ustring("µ😀"), u"µ😀");
    EXPECT_EQ(fl::i18n::to_string(u"µ😀"), "µ😀");
    // 0xC3 opens a two-byte character that z cannot continue, so it alone is replaced and z
    // survives. The letter must be no hexadecimal digit, or the escape before it would swallow it.
    EXPECT_EQ(fl::i18n::to_ustring("a\xC3z\xE2"), u"a\uFFFDz\uFFFD");
    // A high surrogate without a low one after it, and a low one without a high one before it.
    EXPECT_EQ(fl::i18n::to_string(std::u16string{0xD800, u'z', 0xDC00}), "\uFFFDz\uFFFD");
    // In turn: zero in two bytes instead of one, an encoded surrogate, a code point above
    // U+10FFFF, a continuation byte without a lead, and a three-byte character cut after two.
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xE2\x82"}) {
        EXPECT_FALSE(fl::i18n::isValidUtf8(bad));
    }
}

TEST(HostText, ACharacterBeyondAsciiIsFoundWhereverItStands) {
    // Plain text is read in blocks of bytes: the first other character may fall in any block, at any place.
    for (std::size_t before = 0; before <= 17; ++before) {
        const std::string ascii(before, 'a');
        EXPECT_EQ(fl::i18n::to_ustring(ascii + "µz"), std::u16string(before, u'a') + u"µz") << before;
        EXPECT_EQ(fl::i18n::to_string(std::u16string(before, u'a') + u"µz"), ascii + "µz") << before;
        EXPECT_TRUE(fl::i18n::isValidUtf8(ascii + "µ" + ascii)) << before;
        // With `before` at 0 the lead byte ends the text; from 1 on, an 'a' stands where its
        // continuation byte must.
        EXPECT_FALSE(fl::i18n::isValidUtf8(ascii + "\xC3" + ascii)) << before;
        EXPECT_FALSE(fl::i18n::isValidUtf8(ascii + "\x80")) << before;
    }
}

TEST(HostText, AnIdentifierIsALetterThenLettersDigitsOrUnderscores) {
    for (const std::u16string_view good : {u"a", u"Z", u"k_1", u"abcXYZ09_"}) EXPECT_TRUE(kxIsValidIdentifier(good));
    // The low byte of U+0141 is 0x41, the letter A, so a check that narrowed characters to bytes
    // would let it pass.
    for (const std::u16string_view bad : {u"", u"1a", u"_a", u"a b", u"a.b", u"a-b", u"aµ", u"a\u0100", u"a\u0141"}) {
        EXPECT_FALSE(kxIsValidIdentifier(bad));
    }
}

TEST(HostText, EqualWithinEpsIsRelativeAndFinite) {
    EXPECT_TRUE(utEqualWithinEps(0.1 + 0.2, 0.3));
    EXPECT_TRUE(utEqualWithinEps(0, 0));
    // The two differ by only 1e-20, but that is half of the larger one, so a fixed tolerance would
    // wrongly call them equal.
    EXPECT_FALSE(utEqualWithinEps(1e-20, 2e-20));
    EXPECT_FALSE(utEqualWithinEps(INFINITY, INFINITY));
}

TEST(HostErrors, ArgumentsAreInsertedOnceAndCountsHaveNoExponent) {
    // The text "{0}" goes in for {1} and is not searched again, or 100000 would appear twice.
    EXPECT_EQ(Pair(100000, "{0}").render(), u"{0} before 100000, {x}");
    EXPECT_EQ(Pair(1e300, NAN).render(), u"NaN before 1e+300, {x}");
}

TEST(HostErrors, AWarningGoesOutwardsUntilAScopeTakesIt) {
    std::vector<std::string> outer;
    const tessal::WarningScope collect([&](const tessal::Warning& warning) {
        outer.push_back(warning.identifier);
        return true;
    });
    {
        // True takes the warning, false lets it go on to the next scope outwards: only "A:muted"
        // stops here.
        const tessal::WarningScope mute([](const tessal::Warning& warning) { return warning.identifier == "A:muted"; });
        kxWarningMsgId("A:muted", Refused());
        kxWarningMsgId(Refused());
    }
    kxWarningMsgId("A:muted", Refused());
    EXPECT_EQ(outer, (std::vector<std::string>{"Test:host:Refused", "A:muted"}));
}

TEST(HostErrors, AHoldKeepsWarningsBackUntilPassedOnAndMayCloseInAnyOrder) {
    std::vector<std::string> heard;
    const tessal::WarningScope collect([&](const tessal::Warning& warning) {
        heard.push_back(warning.identifier);
        return true;
    });
    const tessal::WarningHold outer = tessal::holdWarnings();
    kxWarningMsgId("A:first", Refused());
    const tessal::WarningHold inner = tessal::holdWarnings();
    kxWarningMsgId("A:second", Refused());
    const tessal::WarningHold forgotten = tessal::holdWarnings();
    kxWarningMsgId("A:forgotten", Refused());
    tessal::dropWarnings(forgotten);
    // Closed before the inner one, the outer hold gives on what reached it, past the inner one, which keeps its own.
    tessal::passOnWarnings(outer);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:first"}));
    // A scope opened since hears what the hold gives on, as it would hear a warning raised then.
    std::vector<std::string> since;
    {
        const tessal::WarningScope listen([&](const tessal::Warning& warning) {
            since.push_back(warning.identifier);
            return warning.identifier == "A:second";
        });
        // `listen` hears "A:third" but declines it, so it goes outwards into the inner hold,
        // behind "A:second". Passing that hold on gives both to `listen` again: it takes
        // "A:second", and "A:third" reaches `collect` at last.
        kxWarningMsgId("A:third", Refused());
        tessal::passOnWarnings(inner);
    }
    EXPECT_EQ(since, (std::vector<std::string>{"A:third", "A:second", "A:third"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"A:first", "A:third"}));
}

TEST(HostRuntime, AnOverrideOutlastsRegistration) {
    // The override comes before the feature is known, and the default of true given at
    // registration does not replace it.
    svOverrideFeature("HostTestFeature", false);
    EXPECT_FALSE(svIsFeatureRegistered("HostTestFeature"));
    svRegisterFeature("HostTestFeature", true);
    EXPECT_FALSE(svIsFeatureEnabled("HostTestFeature"));
}

TEST(HostRuntime, TheEndOfASessionRunsActionsInReverseAndBreaksCycles) {
    addShapes();
    {
        const kxArray a = call("shapes.Circle");
        const kxArray b = call("shapes.Square");
        // The first object holds itself through a property value and the second through the copy
        // in its listener, so both outlive this block.
        omSetProperty(objectOf(a), "Data", a);
        objectOf(b).addPropertyListener(*b.objectClass().findProperty("Name"), [b](auto&, auto&) {});
    }
    ASSERT_EQ(Native::alive, 2);
    std::string order;
    tessal::atSessionEnd([&] { order += 'a'; });
    tessal::atSessionEnd([&] { order += 'b'; });
    tessal::endSession();
    EXPECT_EQ(order, "ba");
    EXPECT_EQ(Native::alive, 0);
}

}  // namespace
}  // namespace host_testing
