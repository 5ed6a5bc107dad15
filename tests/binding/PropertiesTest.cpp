/*
 * Tests how the properties of bound classes are described and what happens when they are read,
 * written, enumerated and copied. The first tests need no host object: they combine option values
 * and question a hand-built property about its attributes. The later ones address a widget or a
 * model by property name and follow a write through to the native setter, the undo history and the
 * change events, which a listener collects. Event logs and undo counts add up within a test, so an
 * extra write placed before a check changes its result.
 */
#include <gmock/gmock.h>

#include <optional>
#include <set>
#include <sstream>

#include "binding/Widget.h"
#include "binding/properties/ZBCOSOptions.h"
#include "binding/properties/ZBCOSPropInfo.h"
#include "host/COSClass.h"
#include "host/COSPropInfo.h"

namespace qelcos {
namespace {

using namespace session;
using namespace TransactionFramework;

// Keeps the property names of change events in their order of arrival. The names pile up over
// batches until a test clears them, and the undo or redo status is not looked at, so a change
// reported during an undo is logged like any other.
class ChangeLog : public EventListener {
public:
    void handleEvents(const ZBCOSAPI*, std::span<const std::unique_ptr<EventInfo>> records, const std::u16string&,
                      UndoRedoStatus) override {
        for (const auto& record : records) {
            // The cast gives null for records of other kinds, and those are skipped.
            if (const auto* change = dynamic_cast<const PropertyChanged*>(record.get())) {
                names.push_back(change->getPropertyName());
            }
        }
    }

    std::vector<std::string> names;
};

class Properties : public WidgetTest {
protected:
    // The initializer of log has run before this body, so the listener exists when it is
    // registered.
    Properties() { manager().registerEventListener(log); }
    // This body runs before the members and WidgetTest are torn down, so events of the teardown
    // are no longer logged.
    ~Properties() override { manager().unregisterEventListener(log); }

    std::shared_ptr<ChangeLog> log = std::make_shared<ChangeLog>();
};

TEST(Options, TheRightSideWinsWhereItIsExplicit) {
    constexpr ZBCOSOptions shown{ZBCOSAttribute::Visible, true};
    EXPECT_TRUE((hidden | shown).has(ZBCOSAttribute::Visible));
    // Combining keeps what was set explicitly: hidden still counts after it was joined with
    // observable, and overrides shown.
    EXPECT_FALSE((shown | (hidden | observable)).has(ZBCOSAttribute::Visible));
    // Default options have visibility on, but they do not set it explicitly, so they cannot undo
    // hidden on their left.
    EXPECT_FALSE((hidden | ZBCOSOptions()).has(ZBCOSAttribute::Visible));
    // privateSet narrows writing alone, so the general access stays as the left side gave it.
    EXPECT_EQ((protectedAccess | privateSet).getAccess(), kcos::COSAccess::Protected);
    EXPECT_EQ((protectedAccess | privateAccess).getAccess(), kcos::COSAccess::Private);
    // The reverse holds too: a general access does not carry over to the set access, which stays
    // Public.
    EXPECT_EQ(privateAccess.getSetAccess(), kcos::COSAccess::Public);
}

// Attributes are numbered from 0 to 20. The loops below stop at this count, so an attribute
// numbered 21 would go untested until it is raised.
constexpr int kAttributeCount = 21;

// The cast checks no range, so callers have to keep the number below kAttributeCount.
constexpr ZBCOSAttribute attribute(int number) { return static_cast<ZBCOSAttribute>(number); }

// Turns the options into the numbers of the attributes that are on, so that one comparison also
// notices an attribute that should be off.
std::set<int> attributesOf(const ZBCOSOptions& options) {
    std::set<int> on;
    for (int number = 0; number < kAttributeCount; ++number) {
        if (options.has(attribute(number))) on.insert(number);
    }
    return on;
}

TEST(Options, AChildListIsMarkedApartFromTheAttributes) {
    EXPECT_EQ(attributesOf(ZBCOSOptions()), (std::set<int>{6, 9, 10, 11, 16, 20}));
    // Attribute 14 is the sole difference from the defaults above.
    EXPECT_EQ(attributesOf(childList), (std::set<int>{6, 9, 10, 11, 14, 16, 20}));
    EXPECT_TRUE(childList.isChildList());
    EXPECT_TRUE((hidden | childList).isChildList());
    EXPECT_TRUE((childList | hidden).isChildList());
    // Holding objects, a private set access and a further attribute do not add up to a child list.
    // The mark has to come from childList itself, and it survives on either side of a combination.
    EXPECT_FALSE((containsObjects | privateSet | ZBCOSOptions(attribute(17), true)).isChildList());
}

/// Each query of a property against the attribute that it answers, or its fixed answer.
struct Query {
    const char* name;
    bool (ZBCOSPropInfo::*ask)() const;
    // Empty for a query that no attribute influences.
    std::optional<int> attribute;
    // Read only where attribute is empty.
    bool fixedAnswer = false;
};

// Attributes 15 to 19 have no query here, so flipping one of them has to leave each of these
// answers unchanged.
const Query kQueries[] = {
    {"isSealed", &ZBCOSPropInfo::isSealed, 0},
    {"isInitAllowed", &ZBCOSPropInfo::isInitAllowed, 1},
    {"isDefaultAllowed", &ZBCOSPropInfo::isDefaultAllowed, 2},
    {"isResetAllowed", &ZBCOSPropInfo::isResetAllowed, 3},
    {"isAbstract", &ZBCOSPropInfo::isAbstract, 4},
    {"isTransient", &ZBCOSPropInfo::isTransient, 5},
    {"isCopyAllowed", &ZBCOSPropInfo::isCopyAllowed, 6},
    {"isListenerGetAllowed", &ZBCOSPropInfo::isListenerGetAllowed, 7},
    {"isListenerSetAllowed", &ZBCOSPropInfo::isListenerSetAllowed, 8},
    {"isInspectAllowed", &ZBCOSPropInfo::isInspectAllowed, 9},
    {"isAbortSet", &ZBCOSPropInfo::isAbortSet, 10},
    {"isVisible", &ZBCOSPropInfo::isVisible, 11},
    {"isDependent", &ZBCOSPropInfo::isDependent, 12},
    {"isGrandfathered", &ZBCOSPropInfo::isGrandfathered, 13},
    {"canContainInterfaces", &ZBCOSPropInfo::canContainInterfaces, 14},
    {"isUndoable", &ZBCOSPropInfo::isUndoable, 20},
    {"isStatic", &ZBCOSPropInfo::isStatic, std::nullopt, false},
    {"hasInternalDefault", &ZBCOSPropInfo::hasInternalDefault, std::nullopt, false},
    {"isWarnOnCopyError", &ZBCOSPropInfo::isWarnOnCopyError, std::nullopt, false},
    {"isNeverAmbiguous", &ZBCOSPropInfo::isNeverAmbiguous, std::nullopt, false},
    {"isWeakReference", &ZBCOSPropInfo::isWeakReference, std::nullopt, false},
    {"isDestructible", &ZBCOSPropInfo::isDestructible, std::nullopt, true},
};

// Binds a real getter and setter of Widget, so that two properties made here differ in nothing but
// their options.
ZBCOSPropInfo makeSizeProperty(ZBCOSOptions options) {
    return {
        "Size", bindMember([](const Widget& widget) { return widget.size; }), bindMember(&Widget::setSize), {}, options,
        false};
}

// Flips one attribute per round away from its default and puts each query to the result. With 11
// flipped, which is on by default, isVisible has to answer false, isSealed keeps the default of
// attribute 0, which is false, and isDestructible stays true. A query that read some other
// attribute would fail in at least one round.
TEST(PropertyQueries, EachAnswersItsOwnAttribute) {
    for (int flipped = 0; flipped < kAttributeCount; ++flipped) {
        const bool flippedOn = !ZBCOSOptions().has(attribute(flipped));
        const ZBCOSPropInfo property = makeSizeProperty(ZBCOSOptions(attribute(flipped), flippedOn));
        for (const Query& query : kQueries) {
            // The fixed answers have to be sorted out first, because the last branch dereferences
            // the attribute.
            const bool expected = !query.attribute             ? query.fixedAnswer
                                  : query.attribute == flipped ? flippedOn
                                                               : ZBCOSOptions().has(attribute(*query.attribute));
            EXPECT_EQ((property.*query.ask)(), expected) << query.name << " with attribute " << flipped << " changed";
        }
    }
}

TEST(PropertyQueries, TheHostsOwnQueriesHaveFixedAnswers) {
    const ZBCOSPropInfo property = makeSizeProperty({});
    EXPECT_EQ(property.getMemberGetAccess(), kcos::COSAccess::Public);
    EXPECT_EQ(property.getMemberSetAccess(), kcos::COSAccess::Public);
    // What is absent is given as a null pointer and not as an empty value or text.
    EXPECT_EQ(property.getFactoryDefault(), nullptr);
    EXPECT_EQ(property.getDescription(), nullptr);
    EXPECT_EQ(property.getDetailedDescription(), nullptr);
    EXPECT_EQ(property.getPartialMatchPriority(), 1.0);
}

TEST_F(Properties, AWriteIsOneStepThatCanBeUndoneAndRedone) {
    set(widget, "Size", 2);
    set(widget, "Size", 2);
    set(widget, "siz", 3);
    // Three writes make two steps: the repeated 2 changes nothing and is not recorded, while siz
    // is accepted for Size and brings it to 3. Undoing one step therefore gives 2, and redoing it
    // gives 3.
    EXPECT_EQ(undoSteps(), 2);
    manager().undo(nativeWidget());
    EXPECT_EQ(get(widget, "Size"), value(2));
    manager().redo(nativeWidget());
    EXPECT_EQ(get(widget, "Size"), value(3));
}

TEST_F(Properties, AttributesDecideOnTheStepAndTheEvent) {
    set(widget, "Name", "quiet");
    set(widget, "HiddenSize", 1);
    set(widget, "Size", 2);
    set(widget, "UnrecordedSize", 2);
    // Step and event are decided separately: of the four writes, three are recorded for undo, and
    // two raise an event.
    EXPECT_EQ(undoSteps(), 3);
    EXPECT_EQ(log->names, (std::vector<std::string>{"Size", "UnrecordedSize"}));
}

TEST_F(Properties, TheHostObjectCanSuppressTheChangeEvent) {
    kcos::COSInterface& object = *widget.objects()[0];
    EXPECT_FALSE(object.suppressesChangeEvents());
    // The rounds write 2 and then 1. Writing the same value twice would leave no second step, and
    // the count after the loop would fail.
    for (const bool suppressed : {false, true}) {
        // Otherwise the name logged in the first round would still be there in the second, which
        // expects an empty log.
        log->names.clear();
        object.setSuppressesChangeEvents(suppressed);
        set(widget, "Size", suppressed ? 1 : 2);
        EXPECT_EQ(log->names, suppressed ? std::vector<std::string>{} : std::vector<std::string>{"Size"});
    }
    // Suppression silences the event but keeps the undo step, so both writes count.
    EXPECT_EQ(undoSteps(), 2);

    // The step without an event is not the one that the history describes as setting the property.
    std::ostringstream stacks;
    // Has to be in place before printStacks, so that the text lands in stacks.
    const services::io::ConsoleRedirect redirect(stacks);
    manager().printStacks();
    // The newest step is printed first: the silent write follows the count directly, and the
    // earlier write appears after it as Set Size.
    EXPECT_THAT(stacks.str(), testing::HasSubstr("Undo steps: 2\n    (no description)\n"));
    EXPECT_THAT(stacks.str(), testing::HasSubstr("\n    Set Size\n"));
}

TEST_F(Properties, AnObjectWithoutItsNativeSideIsNeitherReadNorWritten) {
    // A host object of the widget's class whose native pointer is null. The calls below have to
    // cope with it: reads give a zero value or nothing, and the write is dropped without an error.
    const kcos::COSInterfacePtr empty = omWrapData(nullptr, widget.objectClass());
    const kcos::COSPropInfo& size = *widget.objectClass().findProperty("Size");
    EXPECT_EQ(size.getValue(*empty).asInteger(), 0U);
    EXPECT_FALSE(size.getInterfaces(COSGetPublicClient(), *empty).hasMoreElements());
    size.setValue(*empty, kcos::COSValue::fromDouble(3));
    // The fixture's own widget is a different object, and the dropped write must not have reached
    // it either.
    EXPECT_EQ(nativeWidget().sizeWrites, 0);
    EXPECT_EQ(widget.objectClass().findProperty("Parts")->getElement(*empty, 0), std::nullopt);
    EXPECT_FALSE(widget.objectClass().getInfo().outlivesLastHandle(*empty));
}

TEST_F(Properties, ARefusedWriteLeavesNoTraceAndRunsTheSetterOnce) {
    EXPECT_EQ(errorOf([&] { set(widget, "Size", -1); }), "Test:Negative");
    // The setter ran and refused the value. A count of 2 would mean that the write was tried again
    // after the failure.
    EXPECT_EQ(nativeWidget().sizeWrites, 1);
    // An ordinary widget accepts the value 1, so the next error comes from the built-in state
    // alone.
    nativeWidget().setIsBuiltIn(true);
    EXPECT_EQ(errorOf([&] { set(widget, "Size", 1); }), "Velorin:CannotChangeBuiltinLibraryComponent");
    EXPECT_EQ(get(widget, "Size"), value(0));
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_TRUE(log->names.empty());
}

TEST_F(Properties, ReadOnlyPropertiesAndChildListsAreClosedToScripts) {
    EXPECT_NE(errorOf([&] { set(widget, "Owner", widget); }), "");
    EXPECT_NE(errorOf([&] { set(widget, "Parts", call("Test.Widget")); }), "");
    const kcos::COSPropInfo& owner = *widget.objectClass().findProperty("Owner");
    // The property's own description agrees with the refusal. It also turns copying off, which the
    // default options allow.
    EXPECT_EQ(owner.getMemberSetAccess(), kcos::COSAccess::Private);
    EXPECT_TRUE(owner.isTransient());
    EXPECT_FALSE(owner.isCopyAllowed());
}

TEST_F(Properties, ADeletedObjectCanBeNeitherReadNorWritten) {
    const kxArray deleted = makeDeletedWidget();
    // Reading has to fail as well, and not quietly answer with a default value. The test accepts
    // any error text here.
    EXPECT_NE(errorOf([&] { get(deleted, "Size"); }), "");
    EXPECT_NE(errorOf([&] { set(deleted, "Size", 1); }), "");
}

TEST_F(Properties, ListsGiveSingleElements) {
    // A list without elements is still a 0 by 1 array of objects and not the plain empty array.
    EXPECT_EQ(get(widget, "Parts"), omCreateKCOSMatrix(0, 1, widget.objectClass()));
    const kxArray first = call("addpart", widget, "a");
    const kxArray second = call("addpart", widget, "b");
    EXPECT_EQ(get(widget, "Parts"), column(first, second));

    kcos::COSInterface& object = *widget.objects()[0];
    // Elements are numbered from 0, so 1 is the second of the two parts, and 2 is past the end,
    // which gives nothing instead of an error.
    EXPECT_EQ(omGetPropertyElement(object, "Parts", 1), second);
    EXPECT_EQ(omGetPropertyElement(object, "Parts", 2), std::nullopt);
    EXPECT_EQ(omGetPropertyElement(object, "BuiltParts", 0), widget);
    // A property that is no list has no elements, not even at index 0.
    EXPECT_EQ(omGetPropertyElement(object, "Size", 0), std::nullopt);
}

/// A model whose components serve as the objects that values hold.
class PropertyInterfaces : public testing::Test {
protected:
    // Collects the pointers as the property hands them out and removes no repeats, so a comparison
    // also notices an object that is given twice.
    static std::vector<kcos::COSInterface*> interfacesOf(const kxArray& object, std::string_view name) {
        const kcos::COSPropInfo& property = *object.objectClass().findProperty(name);
        std::vector<kcos::COSInterface*> found;
        for (auto interfaces = property.getInterfaces(COSGetPublicClient(), *object.objects()[0]);
             interfaces.hasMoreElements();) {
            found.push_back(interfaces.nextElement());
        }
        return found;
    }

    /// In the order of their addresses.
    static std::vector<kcos::COSInterface*> inOrder(std::initializer_list<kxArray> objects) {
        // The set sorts the pointers and drops repeats. The vector made from it owns nothing, so
        // the objects must be kept alive elsewhere while it is in use.
        std::set<kcos::COSInterface*> ordered;
        for (const kxArray& object : objects) ordered.insert(object.objects()[0].get());
        return {ordered.begin(), ordered.end()};
    }

    // Declared before the parameters, because members are initialized in this order and each
    // addparameter call needs the model.
    kxArray model = call("Velorin.Model", "cell");
    kxArray a = call("addparameter", model, "a");
    kxArray b = call("addparameter", model, "b");
    kxArray c = call("addparameter", model, "c");
};

TEST_F(PropertyInterfaces, UserDataGivesTheObjectsInItsCellsAndStructsOnce) {
    kxArray pair = column(a, b);
    // Two elements with two fields each, of which a single one is filled. The search has to pass
    // over the three unset ones.
    kxArray holder = kxCreateStructMatrix(1, 2, {"first", "second"});
    kxSetField(holder, 1, "second", c);
    struct Case {
        const char* name;
        kxArray data;
        std::vector<kcos::COSInterface*> expected;
    };
    // The nested case reaches a and b twice through pair, and c through the struct, yet must give
    // three objects. The table does hold a, but the contents of tables are not given.
    const Case cases[] = {
        {"nested", cell(pair, pair, holder), inOrder({a, b, c})},
        {"struct", holder, inOrder({c})},
        {"objects", column(c, a), inOrder({a, c})},
        {"number", value(5), {}},
        {"nothing", kxArray(), {}},
        {"no objects", omCreateKCOSMatrix(0, 0, a.objectClass()), {}},
        {"no fields", kxCreateStructMatrix(1, 1, {}), {}},
        {"no cells", kxCreateCellMatrix(0, 3), {}},
        {"table", call("cell2table", cell(a), "VariableNames", cell("p")), {}},
    };
    // Each round overwrites the UserData of the same model, so objects left over from the case
    // before would show up.
    for (const Case& each : cases) {
        set(model, "UserData", each.data);
        EXPECT_EQ(interfacesOf(model, "UserData"), each.expected) << each.name;
        EXPECT_EQ(get(model, "UserData"), each.data) << each.name;
    }
}

TEST_F(PropertyInterfaces, ObjectListsGiveTheirObjectsAndSingleObjectsNone) {
    EXPECT_TRUE(interfacesOf(model, "Reactions").empty());
    const kxArray first = call("addreaction", model, "a -> b");
    const kxArray second = call("addreaction", model, "b -> c");
    const kxArray third = call("addreaction", model, "c -> a");
    EXPECT_EQ(interfacesOf(model, "Reactions"), inOrder({first, second, third}));
    const kxArray outer = call("addcompartment", model, "outer");
    const kxArray inner = call("addcompartment", outer, "inner");
    EXPECT_EQ(get(inner, "Owner"), outer);
    // The owner is there, as the check above shows, but a property for a single object does not
    // offer it in the enumeration.
    EXPECT_TRUE(interfacesOf(inner, "Owner").empty());
}

TEST_F(PropertyInterfaces, ACopyTakesTextsAndUserDataStraightFromItsSource) {
    // Loading has quicker paths of its own for some of these, which must leave copying its own.
    set(a, "Notes", "some notes");
    set(a, "Tag", "a tag");
    set(a, "Units", "mole");
    set(a, "UserData", cell(b, value(5)));
    kcos::COSInterface& source = *a.objects()[0];
    const kxArray copy = omCreateKCOSScalar(source.getClass().createInstance());
    for (const char* name : {"Notes", "Tag", "Units", "UserData"}) {
        const kcos::COSPropInfo& property = *source.getClass().findProperty(name);
        // Works on the two native objects directly. The result tells whether the property took the
        // value over, and the comparison after it shows that the value arrived.
        EXPECT_TRUE(property.cloneNativeValue(source.getNative(), copy.objects()[0]->getNative())) << name;
        EXPECT_EQ(get(copy, name), get(a, name)) << name;
    }
    // Comes last, because the comparisons in the loop read the copy through its host object.
    copy.objects()[0]->discard();
}

TEST_F(PropertyInterfaces, NoPropertyHoldsFurtherArrays) {
    const kcos::COSPropInfo& userData = *model.objectClass().findProperty("UserData");
    set(model, "UserData", cell(value(1), cell(value(2))));
    // The inner cell is an array within the value, and even so nothing is reported.
    EXPECT_FALSE(userData.getJXArrays(COSGetPublicClient(), *model.objects()[0]).hasMoreElements());
}

}  // namespace
}  // namespace qelcos
