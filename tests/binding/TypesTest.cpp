#include "binding/Widget.h"
#include "binding/classes/Placeholder.h"
#include "binding/types/ZBCOSSignature.h"
#include "host/COSClass.h"

namespace qelcos {
namespace {

using namespace session;
using Types = WidgetTest;

kxArray echo(const std::string& kind, const kxArray& input) { return call("Test.Widget." + kind, input); }

kxArray emptyArrayOf(std::string_view className) {
    return omCreateKCOSMatrix(0, 1, kcos::COSClass::getClass(className));
}

TEST_F(Types, WordsFollowFromTheHostNameAndTheForm) {
    EXPECT_EQ(
        (ZBCOSSignature::getSignatureStrings<const Model&, std::unique_ptr<Dose>, const ConfigurationSet*,
                                             const std::vector<UnitWrapper*>&, const IndexedList<Rule>&,
                                             boost::optional<std::vector<Dose*>>, CModelBase*>()),
        (std::vector<std::string>{"Velorin.Model scalar", "Velorin.Dose scalar", "Velorin.Configset scalar or empty",
                                  "Velorin.Unit vector", "Velorin.Rule vector", "Velorin.Dose vector or empty numeric",
                                  "Velorin.internal.Code.CompiledModel scalar or empty"}));
}

TEST_F(Types, EveryKindComesBackAsItWent) {
    const kxArray mixed = column(widget, call("Test.Lonely.getlonely"), widget);
    const std::pair<const char*, kxArray> cases[] = {
        {"logical", value(true)},  {"int", value(-7)},         {"count", value(1e15)},
        {"number", value(-0.25)},  {"kind", value("species")}, {"ascii", value("abc")},
        {"text", value("µ mole")}, {"any", cell(widget, 1)},   {"any", kxArray()},
        {"reference", widget},     {"pointer", widget},        {"pointer", kxArray()},
        {"list", mixed},           {"optionalList", mixed},    {"optionalList", kxArray()},
    };
    for (const auto& [kind, input] : cases) EXPECT_EQ(echo(kind, input), input) << kind;

    EXPECT_EQ(echo("kind", value("OBSERVABLE")), value("observable"));
    EXPECT_EQ(echo("numbers", kxCreateDoubleMatrix(1, 2, {4, 5})).doubles()[1], 5);
    EXPECT_EQ(echo("logicals", kxCreateLogicalMatrix(1, 3)).size(), 3U);
    EXPECT_EQ(echo("texts", cell("b", "a", "b")).cells()[2], value("b"));
    EXPECT_EQ(echo("textSet", cell("b", "a", "b")).size(), 2U);
}

TEST_F(Types, EmptyListsKeepTheirMeaning) {
    const kxArray noWidgets = emptyArrayOf("Test.Widget");
    EXPECT_EQ(echo("isGiven", kxCreateDoubleMatrix(0, 3)), value(false));
    EXPECT_EQ(echo("isGiven", noWidgets), value(true));
    EXPECT_EQ(echo("optionalList", noWidgets), kxArray());
    EXPECT_EQ(echo("list", kxArray()), emptyArrayOf("Test.Part"));
}

TEST_F(Types, RefusesWhatIsNotALiveObjectOfTheClass) {
    const kxArray deleted = makeDeletedWidget();
    kxArray matrix = omCreateKCOSMatrix(2, 2, widget.objectClass());
    for (std::size_t i = 0; i < matrix.size(); ++i) omSetArrayElement(matrix, i, widget.objects()[0]);
    const kxArray stranger = toKxArray(&*BoundPtr<ZBCOSAPI>(std::make_unique<Placeholder>()));

    for (const kxArray& bad : {value(1), value(""), kxCreateCellMatrix(0, 0), deleted, column(widget, deleted), matrix,
                               stranger, emptyArrayOf("Velorin.Placeholder")}) {
        EXPECT_EQ(errorOf([&] { echo("pointer", bad); }), "Velorin:RequireScalarOrEmpty");
        EXPECT_EQ(errorOf([&] { echo("optionalList", bad); }), "Velorin:RequireVectorOrEmpty");
    }
    EXPECT_EQ(errorOf([&] { echo("pointer", emptyArrayOf("Test.Widget")); }), "Velorin:RequireScalarOrEmpty");
    EXPECT_EQ(errorOf([&] { echo("reference", deleted); }), "Velorin:MethodCallOnDeletedObject");
    EXPECT_EQ(errorOf([&] { echo("list", column(widget, deleted)); }), "Velorin:MethodCallOnDeletedObject");
}

TEST_F(Types, AnObjectGetsOneHostObjectOfItsOwnClass) {
    const kxArray wrapped = call("unwrapped", widget);
    EXPECT_EQ(kxGetClassName(wrapped), "Test.Widget");
    EXPECT_EQ(echo("pointer", wrapped), wrapped);
    EXPECT_TRUE(isValid(wrapped));
}

TEST_F(Types, ANullElementBecomesADeletedObject) {
    const kxArray list = call("withGap", widget);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list.objects()[0], widget.objects()[0]);
    EXPECT_TRUE(list.objects()[1]->isDeleted());
}

TEST_F(Types, ListValuesCompareByElementsAndOutliveThem) {
    using Traits = ValueTraits<boost::optional<std::vector<Part*>>>;
    const kcos::COSDataType& type = kcos::COSTypeRepository::getType(Traits::word());
    auto other = std::make_unique<Widget>();
    const kcos::COSValue values[] = {Traits::toValue(boost::none), Traits::toValue(std::vector<Part*>()),
                                     Traits::toValue(std::vector<Part*>{&nativeWidget(), other.get()}),
                                     Traits::toValue(std::vector<Part*>{other.get(), &nativeWidget()})};
    for (const auto& a : values) {
        const kcos::COSValue copy = type.copyValue(a);
        for (const auto& b : values) EXPECT_EQ(type.isEqual(copy, b), &a == &b);
        type.destroyValue(copy);
    }
    other.reset();
    EXPECT_EQ(*Traits::fromValue(values[3]), std::vector<Part*>{&nativeWidget()});
    for (const auto& held : values) type.destroyValue(held);
}

}  // namespace
}  // namespace qelcos
