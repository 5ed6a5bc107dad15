/*
 * Calls the registered conversions and comparisons of custom property values directly, without an
 * object or property in between. Host arrays go in and native values come out, or the reverse, and
 * unsuitable input has to raise the error of its type.
 */
#include "binding/types/CustomValueTypes.h"
#include "binding/types/VariantContentTypes.h"
#include "support/Session.h"

namespace qelcos {
namespace {

using namespace session;

// The cell form drops this refusal and raises its own, so no script meets it.
TEST(VariantContentTable, RefusesWhatIsNoTableOfRows) {
    const auto& conversion = kcos::COSTypeRepository::getConversion("Velorin variant content table");
    const kxArray deleted = call("Velorin.Variant", "gone");
    call("delete", deleted);
    // In turn: a deleted object, an empty matrix of that object's class, a plain cell, and a real
    // table whose variables are not the expected ones.
    const kxArray refused[] = {deleted, omCreateKCOSMatrix(0, 1, deleted.objectClass()),
                               cell("species", "A", "Value", 1),
                               call("cell2table", cell("species", "A"), "VariableNames", cell("Type", "Name"))};
    for (const kxArray& array : refused) {
        EXPECT_EQ(errorOf([&] { conversion.fromKxArray(array); }), "Velorin:VariantContentNotATable");
    }
}

TEST(NameSets, CompareSetBySet) {
    const auto& type = kcos::COSTypeRepository::getType(ValueTraits<NameSets>::word());
    const auto areEqual = [&](const NameSets& a, const NameSets& b) {
        return type.isEqual(kcos::COSValue::fromPointer(&a), kcos::COSValue::fromPointer(&b));
    };
    // Order within a set does not matter, but the division into sets does: the second pair holds
    // the same three names, grouped differently.
    EXPECT_TRUE(areEqual({{u"a", u"b"}, {u"c"}}, {{u"b", u"a"}, {u"c"}}));
    EXPECT_FALSE(areEqual({{u"a", u"b"}, {u"c"}}, {{u"a"}, {u"b", u"c"}}));
}

TEST(NameSets, ComeBackAsTheyWentAndRefuseAnythingElse) {
    const auto& conversion = kcos::COSTypeRepository::getConversion(ValueTraits<NameSets>::word());
    const auto& type = kcos::COSTypeRepository::getType(ValueTraits<NameSets>::word());
    // The empty set in the middle has to survive the round trip and keep its place.
    const NameSets sets = {{u"b", u"a"}, {}, {u"c"}};
    const kxArray array = conversion.toKxArray(kcos::COSValue::fromPointer(&sets));
    const kcos::COSValue back = conversion.fromKxArray(array);
    EXPECT_EQ(ValueTraits<NameSets>::fromValue(back), sets);
    // The converted value belongs to the caller, so it is destroyed through its type, after the
    // comparison that still reads it.
    type.destroyValue(back);

    // The last two are cells, as required, but hold a number where a set or a name belongs.
    for (const kxArray& refused : {value(1), kxArray(), value("a"), cell(1), cell(cell("a", 2))}) {
        EXPECT_EQ(errorOf([&] { conversion.fromKxArray(refused); }), "Velorin:RequireNameSets");
    }
}

/// A zero word reads as the empty value, as it does for the host's own types.
template <class T>
void expectZeroWordReadsAsEmpty() {
    const auto& conversion = kcos::COSTypeRepository::getConversion(ValueTraits<T>::word());
    const T empty{};
    // The braces make a value whose word is zero, with no object behind it.
    EXPECT_EQ(conversion.toKxArray({}), conversion.toKxArray(kcos::COSValue::fromPointer(&empty)))
        << ValueTraits<T>::word();
}

TEST(CustomValues, ReadAZeroWordAsTheEmptyValue) {
    expectZeroWordReadsAsEmpty<NameSets>();
    expectZeroWordReadsAsEmpty<StatesToLog>();
    expectZeroWordReadsAsEmpty<NumberOrName>();
    expectZeroWordReadsAsEmpty<VariantQuads>();
}

}  // namespace
}  // namespace qelcos
