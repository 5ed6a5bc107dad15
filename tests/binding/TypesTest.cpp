/*
 * Tests the data types that carry values between scripts and native code. Some tests send a value
 * through a call to the test widget and compare what comes back. The others look a type up by its
 * word, build values with ValueTraits and question the type about equality, size, copying and
 * destruction. Values built that way are not released by themselves: a test passes them to
 * destroyValue, to expectAnswers, which does so at its end, or to an OwnedValue. Several tests
 * also depend on the order in which values and the objects they point to go away.
 */
#include <cmath>
#include <optional>

#include "binding/Widget.h"
#include "binding/classes/Placeholder.h"
#include "binding/types/CustomValueTypes.h"
#include "binding/types/VariantContentTypes.h"
#include "binding/types/ZBCOSSignature.h"
#include "core/QuantityComponent.h"
#include "host/COSClass.h"
#include "host/OwnedValue.h"

namespace qelcos {
namespace {

using namespace session;
using Types = WidgetTest;

/// One value of a data type. Values of the same group are equal; a value of no group equals nothing, not
/// even itself. Without a size, the size is not checked.
struct Sample {
    // Destroyed by expectAnswers, so a sample that owns memory must not be passed to it twice.
    kcos::COSValue value;
    std::optional<int> group;
    // A 0 here is a size to be checked; an empty optional is what skips the check.
    std::optional<std::uint64_t> size;
};

/// Checks `compare`, `isEqual` and `getValueSize` of every pair, then destroys the values.
void expectAnswers(std::string_view word, const std::vector<Sample>& samples) {
    const kcos::COSDataType& type = kcos::COSTypeRepository::getType(word);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& a = samples[i];
        if (a.size) {
            EXPECT_EQ(type.getValueSize(a.value), *a.size) << word << " #" << i;
        }
        // Starts at 0 and not at i, so that each pair is asked in both directions and each value
        // is also compared with itself.
        for (std::size_t j = 0; j < samples.size(); ++j) {
            // Two empty optionals compare equal, so without the first condition a value of no
            // group, such as NaN, would be expected to equal itself.
            const bool equal = a.group && a.group == samples[j].group;
            EXPECT_EQ(type.isEqual(a.value, samples[j].value), equal) << word << " #" << i << " #" << j;
            // The answer for different values is 2 in both directions, so compare tells them apart
            // without putting them in an order.
            EXPECT_EQ(type.compare(a.value, samples[j].value), equal ? 0 : 2) << word << " #" << i << " #" << j;
        }
    }
    // Waits until the loops are done, because each value is also the partner of the others.
    for (const Sample& sample : samples) type.destroyValue(sample.value);
}

// Calls the method of Test.Widget that kind names, so int leads to Test.Widget.int, and returns
// what is left of the input after its way in and out.
kxArray echo(const std::string& kind, const kxArray& input) { return call("Test.Widget." + kind, input); }

// A 0 by 1 array that still has a class, which sets it apart from the plain empty array kxArray().
kxArray emptyArrayOf(std::string_view className) {
    return omCreateKCOSMatrix(0, 1, kcos::COSClass::getClass(className));
}

TEST_F(Types, WordsFollowFromTheHostNameAndTheForm) {
    // The C++ type decides on the form: a reference or unique pointer gives a scalar, a plain
    // pointer may also be empty, and both std::vector and IndexedList give a vector. An optional
    // around the list adds the empty numeric array. The class goes by its host name, as Configset
    // does for ConfigurationSet.
    EXPECT_EQ(
        (ZBCOSSignature::getSignatureStrings<const Model&, std::unique_ptr<Dose>, const ConfigurationSet*,
                                             const std::vector<UnitWrapper*>&, const IndexedList<Rule>&,
                                             boost::optional<std::vector<Dose*>>, CModelBase*>()),
        (std::vector<std::string>{"Velorin.Model scalar", "Velorin.Dose scalar", "Velorin.Configset scalar or empty",
                                  "Velorin.Unit vector", "Velorin.Rule vector", "Velorin.Dose vector or empty numeric",
                                  "Velorin.internal.Code.CompiledModel scalar or empty"}));
}

TEST_F(Types, EveryKindComesBackAsItWent) {
    // Objects of two classes with the widget at both ends, so that a list that sorted its
    // elements, dropped repeats or insisted on one class would be noticed.
    const kxArray mixed = column(widget, call("Test.Lonely.getlonely"), widget);
    const std::pair<const char*, kxArray> cases[] = {
        {"logical", value(true)},  {"int", value(-7)},         {"count", value(1e15)},
        {"number", value(-0.25)},  {"kind", value("species")}, {"ascii", value("abc")},
        {"text", value("µ mole")}, {"any", cell(widget, 1)},   {"any", kxArray()},
        {"reference", widget},     {"pointer", widget},        {"pointer", kxArray()},
        {"list", mixed},           {"optionalList", mixed},    {"optionalList", kxArray()},
    };
    for (const auto& [kind, input] : cases) EXPECT_EQ(echo(kind, input), input) << kind;

    // The case of the input does not matter for a kind, which comes back in its own spelling.
    EXPECT_EQ(echo("kind", value("OBSERVABLE")), value("observable"));
    EXPECT_EQ(echo("numbers", kxCreateDoubleMatrix(1, 2, {4, 5})).doubles()[1], 5);
    EXPECT_EQ(echo("logicals", kxCreateLogicalMatrix(1, 3)).size(), 3U);
    // The list keeps order and repeats, so its third entry is b again. The set on the next line
    // drops the repeat, and three entries become two.
    EXPECT_EQ(echo("texts", cell("b", "a", "b")).cells()[2], value("b"));
    EXPECT_EQ(echo("textSet", cell("b", "a", "b")).size(), 2U);
}

TEST_F(Types, EmptyListsKeepTheirMeaning) {
    const kxArray noWidgets = emptyArrayOf("Test.Widget");
    // A numeric array without elements means that no list was given, even at 0 by 3, whereas an
    // empty array of objects is a list that happens to be empty.
    EXPECT_EQ(echo("isGiven", kxCreateDoubleMatrix(0, 3)), value(false));
    EXPECT_EQ(echo("isGiven", noWidgets), value(true));
    // Though it counts as given, the empty list comes back as the plain empty array.
    EXPECT_EQ(echo("optionalList", noWidgets), kxArray());
    // Without the optional, a plain empty array is accepted as an empty list and returns with the
    // element class of the list, Test.Part.
    EXPECT_EQ(echo("list", kxArray()), emptyArrayOf("Test.Part"));
}

TEST_F(Types, RefusesWhatIsNotALiveObjectOfTheClass) {
    const kxArray deleted = makeDeletedWidget();
    kxArray matrix = omCreateKCOSMatrix(2, 2, widget.objectClass());
    // Filled with live widgets throughout, so that the 2 by 2 shape is the one reason to refuse
    // it.
    for (std::size_t i = 0; i < matrix.size(); ++i) omSetArrayElement(matrix, i, widget.objects()[0]);
    const kxArray stranger = toKxArray(&*BoundPtr<ZBCOSAPI>(std::make_unique<Placeholder>()));

    // Being empty is not enough: an empty text, an empty cell array and an empty array of another
    // class are refused as well. One deleted element spoils a whole list.
    for (const kxArray& bad : {value(1), value(""), kxCreateCellMatrix(0, 0), deleted, column(widget, deleted), matrix,
                               stranger, emptyArrayOf("Velorin.Placeholder")}) {
        EXPECT_EQ(errorOf([&] { echo("pointer", bad); }), "Velorin:RequireScalarOrEmpty");
        EXPECT_EQ(errorOf([&] { echo("optionalList", bad); }), "Velorin:RequireVectorOrEmpty");
    }
    // Not among the inputs above, because the optional list accepts an empty array of the right
    // class while the pointer does not.
    EXPECT_EQ(errorOf([&] { echo("pointer", emptyArrayOf("Test.Widget")); }), "Velorin:RequireScalarOrEmpty");
    // Forms that do not allow for empty report a deleted object by an error of its own.
    EXPECT_EQ(errorOf([&] { echo("reference", deleted); }), "Velorin:MethodCallOnDeletedObject");
    EXPECT_EQ(errorOf([&] { echo("list", column(widget, deleted)); }), "Velorin:MethodCallOnDeletedObject");
}

TEST_F(Types, AnObjectGetsOneHostObjectOfItsOwnClass) {
    const kxArray wrapped = call("unwrapped", widget);
    EXPECT_EQ(kxGetClassName(wrapped), "Test.Widget");
    // The object that was handed out can be passed in again and comes back as the same one.
    EXPECT_EQ(echo("pointer", wrapped), wrapped);
    EXPECT_TRUE(isValid(wrapped));
}

TEST_F(Types, ANullElementBecomesADeletedObject) {
    const kxArray list = call("withGap", widget);
    // Stops the test here if the size is wrong, since the next checks index both elements.
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list.objects()[0], widget.objects()[0]);
    // The null keeps its place in the list, so the elements after it would not move up.
    EXPECT_TRUE(list.objects()[1]->isDeleted());
}

TEST_F(Types, ListValuesCompareByElementsAndOutliveThem) {
    using Traits = ValueTraits<boost::optional<std::vector<Part*>>>;
    const kcos::COSDataType& type = kcos::COSTypeRepository::getType(Traits::word());
    auto other = std::make_unique<Widget>();
    // No list, an empty list, and two lists of the same objects in opposite order.
    const kcos::COSValue values[] = {Traits::toValue(boost::none), Traits::toValue(std::vector<Part*>()),
                                     Traits::toValue(std::vector<Part*>{&nativeWidget(), other.get()}),
                                     Traits::toValue(std::vector<Part*>{other.get(), &nativeWidget()})};
    for (const auto& a : values) {
        const kcos::COSValue copy = type.copyValue(a);
        // Comparing the addresses means that a copy may equal nothing but the value it was made
        // from. No list thus differs from an empty one, and the order of the elements counts.
        for (const auto& b : values) EXPECT_EQ(type.isEqual(copy, b), &a == &b);
        type.destroyValue(copy);
    }
    // The held lists notice that an object has gone: the last value was other followed by the
    // widget, and reading it now gives the widget alone.
    other.reset();
    EXPECT_EQ(*Traits::fromValue(values[3]), std::vector<Part*>{&nativeWidget()});
    for (const auto& held : values) type.destroyValue(held);
}

TEST_F(Types, EveryDataTypeOfThePackageSaysItIsAnExtensionOfIt) {
    std::vector<std::string> words = {"Velorin variant content cells", "Velorin variant content table",
                                      "Velorin states to log", "Velorin numeric or string",
                                      "Velorin cell array of unordered cellstr"};
    // CModelBase is put in by hand, and the classes of the package are added to it below.
    std::vector<HostClass> classes = {kHostClass<CModelBase>};
    for (const kcos::COSClass* cls : kcos::omGetGlobalPackage("Velorin").getClasses()) {
        // The common base class is left out of the words to be checked.
        if (cls->getName() != kHostClass<ZBCOSAPI>.name) classes.push_back({cls->getName(), ""});
    }
    for (const HostClass& hostClass : classes) {
        for (const ObjectForm form : {ObjectForm::ScalarOrEmpty, ObjectForm::VectorOrEmpty}) {
            words.push_back(getTypeWord(hostClass, form));
        }
    }
    // The 68 are 34 classes, CModelBase included, in two forms each. A class added to the package
    // raises the number by 2.
    ASSERT_EQ(words.size(), 5U + 68U);

    for (const std::string& word : words) {
        const kcos::COSDataType& type = kcos::COSTypeRepository::getType(word);
        EXPECT_EQ(type.getName(), word);
        EXPECT_EQ(type.getDisplayName(), word);
        EXPECT_EQ(type.getKind(), 7) << word;
        EXPECT_STREQ(type.getPackageName(), "Velorin") << word;
        EXPECT_FALSE(type.isHostBuiltIn()) << word;
        EXPECT_TRUE(type.isExtensionType()) << word;

        // What the library leaves to the host.
        EXPECT_EQ(type.getDescription(), nullptr) << word;
        EXPECT_EQ(type.getDetailedDescription(), nullptr) << word;
        EXPECT_EQ(type.getPossibleValuesDescription(), nullptr) << word;
        EXPECT_FALSE(type.isPossibleValuesFinite()) << word;
        EXPECT_FALSE(type.getPossibleValues().hasMoreElements()) << word;
        EXPECT_FALSE(type.canContainInterfaces()) << word;
        EXPECT_EQ(type.getTessalFormat(), 0) << word;
        EXPECT_FALSE(type.isTessalArrayType()) << word;
    }
}

TEST_F(Types, AnObjectValueIsThePointerItselfAndOwnsNothing) {
    using One = ValueTraits<Part*>;
    const kcos::COSDataType& type = kcos::COSTypeRepository::getType(One::word());
    Part* const object = &nativeWidget();
    const kcos::COSValue word = One::toValue(object);
    // The word holds the address as a ZBCOSAPI pointer, so code that reads it must ask for that
    // type and not for the derived one.
    EXPECT_EQ(word.asPointer<ZBCOSAPI>(), object);
    EXPECT_EQ(type.copyValue(word).asInteger(), word.asInteger());
    EXPECT_EQ(type.copyInternal(word).asInteger(), word.asInteger());
    // An empty value is copied to a zero word, and destroying one further down does nothing.
    EXPECT_EQ(type.copyValue({}).asInteger(), 0U);

    // Destroying comes before the remaining checks, which use the object again and so show that it
    // was left alone.
    type.destroyValue(word);
    type.destroyInternal(word);
    type.destroyValue({});
    EXPECT_EQ(One::fromValue(word), object);
    set(widget, "Name", "still here");
    EXPECT_EQ(get(widget, "Name"), value("still here"));
    EXPECT_FALSE(type.getInterfaces(word).hasMoreElements());
}

TEST_F(Types, AListValueIsCopiedIntoANewOptionalOfItsOwn) {
    using List = ValueTraits<boost::optional<std::vector<Part*>>>;
    const kcos::COSDataType& type = kcos::COSTypeRepository::getType(List::word());
    // Declared before the owned values, so that it is destroyed after them.
    auto other = std::make_unique<Widget>();
    const kcos::OwnedValue none(type, List::toValue(boost::none));
    const kcos::OwnedValue two(type, List::toValue(std::vector<Part*>{&nativeWidget(), other.get()}));
    // The value for no list is looked at too: it is an optional of its own and not a zero word, so
    // its copy also gets a new address.
    for (const kcos::COSValue value : {none.get(), two.get()}) {
        const kcos::COSValue copy = type.copyInternal(value);
        EXPECT_NE(copy.asInteger(), value.asInteger());
        EXPECT_TRUE(type.isIdentical(copy, value));
        EXPECT_EQ(type.getHashCode(copy), type.getHashCode(value));
        type.destroyInternal(copy);
    }
    // Read after the copies were destroyed, which must not have touched the originals.
    EXPECT_FALSE(List::fromValue(none.get()));
    EXPECT_EQ(*List::fromValue(two.get()), (std::vector<Part*>{&nativeWidget(), other.get()}));
    type.destroyValue({});
}

TEST_F(Types, ObjectValuesAreEqualAsTheSameObjectsInTheSameOrder) {
    using One = ValueTraits<Part*>;
    using List = ValueTraits<boost::optional<std::vector<Part*>>>;
    auto other = std::make_unique<Widget>();
    Part* a = &nativeWidget();
    Part* b = other.get();

    // A pointer counts 8 bytes whether it is null or not, and two null pointers are equal.
    expectAnswers(One::word(), {{One::toValue(nullptr), 0, 8},
                                {One::toValue(nullptr), 0, 8},
                                {One::toValue(a), 1, 8},
                                {One::toValue(a), 1, 8},
                                {One::toValue(b), 2, 8}});
    const auto list = [](std::vector<Part*> objects) { return List::toValue(std::move(objects)); };
    // No list takes 8 bytes. A list takes 32 and 8 more for each element, repeats included, so two
    // elements give 32 + 2 * 8 = 48 and three give 56.
    expectAnswers(List::word(), {{List::toValue(boost::none), 0, 8},
                                 {List::toValue(boost::none), 0, 8},
                                 {list({}), 1, 32},
                                 {list({}), 1, 32},
                                 {list({a, b}), 2, 48},
                                 {list({b, a}), 3, 48},
                                 {list({a, a}), 4, 48},
                                 {list({a, a}), 4, 48},
                                 {list({a}), 5, 40},
                                 {list({a, b, a}), 6, 56}});
}

TEST_F(Types, CustomValuesCompareByContent) {
    using Number = ValueTraits<NumberOrName>;
    const double nan = std::nan("");
    // NaN gets no group because it does not even equal itself. The number 5 differs from the name
    // 5, and names differ by case. The size is 0 throughout.
    expectAnswers(Number::word(), {{Number::toValue(5.0), 0, 0},
                                   {Number::toValue(5.0), 0, 0},
                                   {Number::toValue(nan), std::nullopt, 0},
                                   {Number::toValue(u"5"), 1, 0},
                                   {Number::toValue(u"k1"), 2, 0},
                                   {Number::toValue(u"k1"), 2, 0},
                                   {Number::toValue(u"K1"), 3, 0}});

    using Content = ValueTraits<VariantQuads>;
    const auto content = [](std::u16string type, std::u16string name, std::u16string property, double amount) {
        VariantQuads quads;
        quads.addQuad({std::move(type), std::move(name), std::move(property), value(amount)});
        return Content::toValue(std::move(quads));
    };
    // Both words are tested with values built the same way. The values are made anew in each
    // round, because expectAnswers destroys them.
    for (const char* word : {"Velorin variant content cells", "Velorin variant content table"}) {
        // Each sample after the second differs from the first in one part, which is enough to make
        // it unequal. The last has no content at all.
        expectAnswers(word, {{content(u"species", u"A", u"Value", 5), 0, 0},
                             {content(u"species", u"A", u"Value", 5), 0, 0},
                             {content(u"species", u"A", u"value", 5), 1, 0},
                             {content(u"species", u"B", u"Value", 5), 2, 0},
                             {content(u"species", u"A", u"Value", 6), 3, 0},
                             {content(u"parameter", u"A", u"Value", 5), 4, 0},
                             {Content::toValue({}), 5, 0}});
    }

    using Sets = ValueTraits<NameSets>;
    // The size grows with the number of sets and not of names: 24 for none, 24 + 48 = 72 for one
    // set of two names, and 24 + 2 * 48 = 120 for two sets of one. The order within a set does not
    // matter.
    expectAnswers(Sets::word(), {{Sets::toValue({}), 0, 24},
                                 {Sets::toValue({{u"a", u"b"}}), 1, 72},
                                 {Sets::toValue({{u"b", u"a"}}), 1, 72},
                                 {Sets::toValue({{u"a"}, {u"b"}}), 2, 120}});
}

TEST_F(Types, StatesToLogCountOnePointerForEachQuantity) {
    using States = ValueTraits<StatesToLog>;
    const kxArray model = call("Velorin.Model", "m");
    // The returned pointer does not own the quantity, and the array from the call is gone once the
    // lambda returns, so the model has to stay until the end of the test.
    const auto quantity = [&](const char* method, const char* name) {
        return &native<QuantityComponent>(call(method, model, name));
    };
    const std::vector<QuantityComponent*> two = {quantity("addspecies", "s"), quantity("addparameter", "k")};
    // Takes the value over: held destroys it once the size has been read.
    const auto size = [](kcos::COSValue states) {
        const kcos::COSDataType& type = kcos::COSTypeRepository::getType(States::word());
        const kcos::OwnedValue held(type, states);
        return type.getValueSize(held.get());
    };
    // Subtracting the size of an empty list leaves the share of the two quantities, 2 * 8 = 16,
    // without fixing what the rest takes up.
    EXPECT_EQ(
        size(States::toValue(StatesToLog(QuantityList(two)))) - size(States::toValue(StatesToLog(QuantityList()))),
        16U);

    // An empty value, a default StatesToLog and one with an empty quantity list are three
    // different things. Sizes are checked for the empty values alone.
    expectAnswers(States::word(), {{kcos::COSValue(), 0, 0},
                                   {kcos::COSValue(), 0, 0},
                                   {States::toValue({}), 1, {}},
                                   {States::toValue({}), 1, {}},
                                   {States::toValue(StatesToLog(QuantityList(two))), 2, {}},
                                   {States::toValue(StatesToLog(StatesToLog::Names{u"x", u"x"})), 3, {}},
                                   {States::toValue(StatesToLog(QuantityList())), 4, {}}});
    // Only now, because the samples compared above pointed to quantities of this model.
    call("delete", model);
}

}  // namespace
}  // namespace qelcos
