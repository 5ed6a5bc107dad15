/*
 * Checks how bound methods act when the host calls them: input counts and object shapes, ownership
 * of results, trailing properties, copying, deleting and singletons. Most tests use the fixture's
 * widget as the receiver and judge a call by its error identifier, by Widget::liveCount for
 * objects left alive and by undoSteps for recorded changes. The metadata test needs no object and
 * asks the methods directly.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "binding/Widget.h"
#include "binding/methods/ZBCOSFactory.h"
#include "binding/methods/ZBStaticMethod.h"
#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "toolbox/Serialization.h"

namespace qelcos {
namespace {

using namespace session;
using Methods = WidgetTest;

// A struct of this kind is the second form in which a call may pass trailing properties, beside
// name and value pairs.
kxArray structWith(const std::string& field, const kxArray& content) {
    kxArray block = kxCreateStructMatrix(1, 1, {field});
    kxSetField(block, 0, field, content);
    return block;
}

/// A method that does nothing, to ask its metadata.
class QuietMethod final : public ZBMethodInfo {
public:
    // Name and signature stay fixed, so two instances can differ only in their options.
    explicit QuietMethod(ZBCOSOptions options) : ZBMethodInfo("quiet", {}, options) {}
    void invoke(kcos::COSClient /*client*/, int& /*nlhs*/, Outputs /*outputs*/, Inputs /*inputs*/) const override {}
};

TEST(MethodQueries, EachAnswersItsOwnAttributeAndAStaticMethodIsAlwaysStatic) {
    struct Query {
        const char* name;
        // A pointer to member lets the loops ask each question of each method without repeating
        // the calls.
        bool (kcos::COSMethodInfo::*ask)() const;
        ZBCOSAttribute attribute;
    };
    const Query queries[] = {{"isSealed", &kcos::COSMethodInfo::isSealed, ZBCOSAttribute::Sealed},
                             {"isVisible", &kcos::COSMethodInfo::isVisible, ZBCOSAttribute::Visible},
                             {"isStatic", &kcos::COSMethodInfo::isStatic, ZBCOSAttribute::Static}};
    for (const Query& flipped : queries) {
        // Starts from the default and turns it round, so the test holds whichever way the default
        // of an attribute lies.
        const bool flippedOn = !ZBCOSOptions().has(flipped.attribute);
        const QuietMethod method(ZBCOSOptions(flipped.attribute, flippedOn));
        for (const Query& query : queries) {
            // Only the flipped attribute may change its answer. With three attributes this makes
            // nine checks, and a query that read its neighbour's attribute would fail two of them
            // or more.
            const bool expected =
                query.attribute == flipped.attribute ? flippedOn : ZBCOSOptions().has(query.attribute);
            EXPECT_EQ((method.*query.ask)(), expected) << query.name << " with " << flipped.name << " changed";
        }
    }
    EXPECT_EQ(QuietMethod({}).getAccess(), kcos::COSAccess::Public);
    EXPECT_EQ(QuietMethod(protectedAccess).getAccess(), kcos::COSAccess::Protected);
    // The option asks for a method that is not static, and ZBStaticMethod must override it.
    EXPECT_TRUE(
        ZBStaticMethod("s", bindFunction([] { return 1.0; }), ZBCOSOptions(ZBCOSAttribute::Static, false)).isStatic());
}

TEST_F(Methods, RefusesCallsOfTheWrongShape) {
    const kxArray deleted = makeDeletedWidget();
    // A new widget has no parts, so its Parts property supplies an empty object array.
    EXPECT_EQ(errorOf([&] { call("resize", get(widget, "Parts"), 1); }), "Velorin:MethodCallOnEmptyObjectArray");
    // The array also contains a deleted widget, but its length is judged first, so the error
    // speaks of the vectorized call.
    EXPECT_EQ(errorOf([&] { call("resize", column(deleted, widget), 1); }),
              "Velorin:VectorizedMethodCallsNotSupported");
    EXPECT_EQ(errorOf([&] { call("resize", deleted, 1); }), "Velorin:MethodCallOnDeletedObject");
    EXPECT_EQ(errorOf([&] { call("resize", widget); }), "Velorin:InvalidNumberOfInputArguments");
}

TEST_F(Methods, NoOverloadReadsAnInputThatIsNotThere) {
    for (const char* name : {"resize", "number", "copyobj", "delete", "get"}) {
        // Taking the method from the class and invoking it directly skips the host's choice of an
        // overload by inputs. The method itself must then notice the empty span before it reads
        // the first element.
        const kcos::COSMethodInfo& method = *widget.objectClass().findMethods(name).front();
        kcos::COSValue output;
        int nlhs = 0;
        EXPECT_EQ(errorOf([&] {
                      method.invoke(COSGetPublicClient(), nlhs, {&output, 1}, {});
                  }),
                  "Velorin:InvalidNumberOfInputArguments")
            << name;
    }
}

TEST_F(Methods, AMethodWithoutAResultReturnsItsObjectUnlessToldNotTo) {
    // resize yields nothing of its own, so the call hands back its receiver, which allows
    // chaining.
    EXPECT_EQ(call("resize", widget, 4), widget);
    // With no output requested, not even the object comes back, though the new size still takes
    // effect.
    EXPECT_TRUE(callFor(0, "resizeQuietly", widget, 5).empty());
    EXPECT_EQ(get(widget, "Size"), value(5));
}

TEST_F(Methods, ResultsThatNobodyAskedForAreFreed) {
    const std::vector<kxArray> one = callFor(1, "spawn", widget);
    EXPECT_EQ(one.size(), 1U);
    // The fixture's widget and the one result held in "one" make 2; the object that spawn makes
    // for its second output must be gone already.
    EXPECT_EQ(Widget::liveCount, 2);

    // With all three outputs requested, the second object is kept and arrives valid.
    const std::vector<kxArray> all = callFor(3, "spawn", widget);
    EXPECT_TRUE(isValid(all.at(1)));
    EXPECT_EQ(all.at(2), value(3));
    EXPECT_EQ(callFor(2, "withGap", widget).at(1), value(true));
}

TEST_F(Methods, ResultsThatTheCallerDropsGoAsTheirHandlesWould) {
    // A free object dies with the handle that it never got; one that a list holds stays, as does the step.
    inCallFcnDroppingResults("unwrapped", std::vector{widget});
    inCallFcnDroppingResults("spawn", std::vector{widget});
    EXPECT_EQ(Widget::liveCount, 1);
    inCallFcnDroppingResults("addpart", std::vector{widget, value("part")});
    EXPECT_EQ(Widget::liveCount, 2);
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(Methods, TrailingPairsGoToTheResultOrTheObjectWithinOneStep) {
    // The pairs apply to the new part, not to the widget, and run in order, so the second Size
    // wins and gives 3. Adding the part and setting it twice still make a single undo step.
    EXPECT_EQ(get(call("addpart", widget, "a", "Size", 2, "Size", 3), "Size"), value(3));
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(get(call("addpart", widget, "b", structWith("Size", value(4))), "Size"), value(4));
    // resize has no result, so the pairs go to its receiver instead.
    EXPECT_EQ(get(call("resize", widget, 1, "Name", "renamed"), "Name"), value("renamed"));
    EXPECT_EQ(get(call("Test.Widget", "w", "Size", 5), "Size"), value(5));
    EXPECT_EQ(get(call("Test.Widget", structWith("Size", value(6))), "Size"), value(6));

    // Declared before the redirect, so the stream outlives the redirection that writes to it.
    std::ostringstream stacks;
    const services::io::ConsoleRedirect redirect(stacks);
    manager().printStacks();
    EXPECT_THAT(stacks.str(), testing::HasSubstr("Call addpart"));
}

TEST_F(Methods, AFailedCallChangesNothing) {
    const kxArray block = structWith("Size", value(1));
    EXPECT_EQ(errorOf([&] { call("addpart", widget, "a", "Size"); }), "Velorin:InvalidValueInNameValuePair");
    // Pairs and a struct cannot be mixed in one call.
    EXPECT_EQ(errorOf([&] { call("addpart", widget, "a", "Size", 1, block); }), "Velorin:InvalidValueInNameValuePair");
    // The value is refused only when it is set on the part, so the part already added has to be
    // taken out again.
    EXPECT_EQ(errorOf([&] { call("addpart", widget, "a", "Size", -1); }), "Test:Negative");
    // A constructor has no parent to undo on; the half-made widget itself must go, which the live
    // count below confirms.
    EXPECT_EQ(errorOf([&] { call("Test.Widget", "w", "Size", -1); }), "Test:Negative");
    // The pairs before a refused one are taken back with the call, so its error lists none as set.
    EXPECT_EQ(errorTextOf([&] { call("addpart", widget, "a", "Name", "b", "Size", -1); }),
              errorTextOf([&] { call("addpart", widget, "a", "Size", -1); }));
    EXPECT_EQ(Widget::liveCount, 1);
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(Methods, ForwardersPassArraysOn) {
    const kxArray both = column(widget, call("Test.Widget", "other"));
    EXPECT_TRUE(callFor(0, "set", both, "Size", 7).empty());
    // Reading a property of an array gives a cell for each object; the second belongs to the other
    // widget and shows that set reached both.
    EXPECT_EQ(call("get", both, "Size").cells()[1], value(7));
    EXPECT_EQ(call("findobj", both, "Name", "top"), widget);
    EXPECT_EQ(call("eq", widget, widget), value(true));
    EXPECT_EQ(call("ne", widget, widget), value(false));
    EXPECT_EQ(call("Test.inner.twice", 4), value(8));

    // Echoes as many of its inputs as outputs were requested, so the test sees exactly what was
    // forwarded. The request must not exceed the number of inputs.
    tessal::defineFunction("Test.hostFunction", [](int nlhs, std::span<const kxArray> inputs) {
        return std::vector<kxArray>(inputs.begin(), inputs.begin() + nlhs);
    });
    EXPECT_EQ(call("viaHost", both, 1), both);
    // Three outputs return the receiver followed by both arguments, which proves that the order
    // and the output count pass through unchanged.
    EXPECT_EQ(callFor(3, "viaHost", widget, 1, 2), (std::vector{widget, value(1), value(2)}));
    // The host's function table outlives the test, so the entry is cleared here.
    tessal::defineFunction("Test.hostFunction", nullptr);
}

TEST_F(Methods, PackageFunctionsGoWhereTheirDottedNamesSay) {
    using Parts = std::vector<std::string>;
    // An empty part counts at the start or in the middle but not at the end: ".a" has two parts,
    // "a.b." also has two, and an empty name has none.
    const std::pair<const char*, Parts> cases[] = {
        {"Velorin.internal.paste", {"Velorin", "internal", "paste"}},
        {"a..b", {"a", "", "b"}},
        {".a", {"", "a"}},
        {"a.b.", {"a", "b"}},
        {"a", {"a"}},
        {"", {}},
    };
    for (const auto& [name, parts] : cases) EXPECT_EQ(ZBCOSFactory::splitQualifiedName(name), parts) << name;
    EXPECT_EQ(call("Test.inner.thrice", 2), value(6));
}

TEST_F(Methods, EachCopyIsOneStepOnItsParent) {
    const kxArray source = call("Test.Widget", "source", "Size", 2);
    call("addpart", source, "inner");
    // The same source stands first and third, and both places must receive the same copy instead
    // of two separate ones.
    const kxArray copies = call("copyobj", column(source, call("Test.Widget"), source), widget, "copy");

    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(copies.objects()[0], copies.objects()[2]);
    EXPECT_EQ(get(copies, "Owner"), widget);
    EXPECT_EQ(get(copies, "Size"), value(2));
    // The copy takes the nested parts along, not just its own properties.
    EXPECT_EQ(get(get(copies, "Parts"), "Name"), value("inner"));
    manager().undo(nativeWidget());
    EXPECT_EQ(nativeWidget().parts.size(), 2U);
}

TEST_F(Methods, ARefusedCopyLeavesNothingBehind) {
    const kxArray deleted = makeDeletedWidget();
    const kxArray none = get(widget, "Parts");
    // With nothing to copy, the call returns the empty array and does not object to the deleted
    // parent.
    EXPECT_EQ(call("copyobj", none, deleted, "x"), none);
    EXPECT_EQ(errorOf([&] { call("copyobj", widget, widget, ""); }), "Test:NoName");
    EXPECT_EQ(errorOf([&] { call("copyobj", deleted, widget, "x"); }), "Velorin:MethodCallOnDeletedObject");
    EXPECT_EQ(errorOf([&] { call("copyobj", widget, deleted, "x"); }), "Velorin:MethodCallOnDeletedObject");
    EXPECT_EQ(errorOf([&] { call("copyobj", 5, widget, "x"); }), "Velorin:InvalidObject");
    EXPECT_EQ(errorOf([&] { call("copyobj", widget); }), "Velorin:CopyNotSupported");

    const std::vector<kxArray> wrongClass{call("Test.Lonely.getlonely"), widget, value("x")};
    // Calling through the widget's class skips the choice of class by receiver, so copyobj has to
    // recognise the foreign object itself.
    EXPECT_EQ(errorOf([&] { omCallMethod(widget.objectClass(), "copyobj", 1, wrongClass); }), "Velorin:InvalidObject");
    EXPECT_EQ(Widget::liveCount, 1);
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(Methods, DeleteWorksElementByElement) {
    const kxArray stubborn = call("Test.Widget", "stubborn");
    const kxArray precious = call("Test.Widget", "precious");
    const kxArray last = call("Test.Widget");
    const kxArray part = call("addpart", widget, "part");
    EXPECT_EQ(errorOf([&] { call("delete", widget, 1); }), "Velorin:InvalidNumberOfInputArguments");
    // One deleted element refuses the whole array before any deletion starts, so the valid widget
    // ahead of it survives.
    EXPECT_EQ(errorOf([&] { call("delete", column(widget, makeDeletedWidget())); }),
              "Velorin:MethodCallOnDeletedObject");
    // An assertion, because the deletion below means nothing if the widget is already gone.
    ASSERT_TRUE(isValid(widget));

    // The elements are taken in order. The stubborn one stays without an error; the widget goes
    // and takes its part along, so the next two entries, already deleted, are passed over. The
    // precious one throws, which ends the walk before the last element. What was deleted by then
    // stays deleted.
    EXPECT_EQ(errorOf([&] { call("delete", column(stubborn, widget, part, widget, precious, last)); }),
              "Test:Precious");
    EXPECT_FALSE(isValid(widget) || isValid(part));
    EXPECT_TRUE(isValid(stubborn) && isValid(precious) && isValid(last));
}

TEST_F(Methods, ASingletonIsNeverReplaced) {
    const kxArray lonely = call("Test.Lonely.getlonely");
    EXPECT_EQ(call("Test.Lonely.getlonely"), lonely);
    EXPECT_NE(errorOf([&] { call("Test.Lonely"); }), "");
    EXPECT_EQ(errorOf([&] { kxSerialize(lonely); }), "Velorin:SaveNotSupported");
    EXPECT_EQ(errorOf([&] { lonely.objectClass().getInfo().customLoad(nullptr); }), "Velorin:LoadNotSupported");
    // A direct request from the host to destroy the object must have no effect on a singleton.
    lonely.objects()[0]->destroy();
    EXPECT_TRUE(isValid(lonely));

    // The host hands out the one object, so its constructor has nothing to do and leaves the outputs alone.
    for (const char* name : {"Test.Lonely", "Velorin.Root"}) {
        const kcos::COSMethodInfo& constructor = *kcos::COSClass::getClass(name).getConstructors().front();
        EXPECT_EQ(constructor.getAccess(), kcos::COSAccess::Private) << name;
        // A marker value: if it is still 42 afterwards and nlhs is still 0, the constructor wrote
        // to neither.
        kcos::COSValue output = kcos::COSValue::fromInteger(42);
        int nlhs = 0;
        constructor.invoke(COSGetPublicClient(), nlhs, {&output, 1}, {});
        EXPECT_EQ(nlhs, 0) << name;
        EXPECT_EQ(output.asInteger(), 42U) << name;
    }
}

}  // namespace
}  // namespace qelcos
