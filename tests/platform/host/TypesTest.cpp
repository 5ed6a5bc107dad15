#include <cmath>

#include "HostTesting.h"
#include "host/OwnedValue.h"

namespace host_testing {
namespace {

using kcos::COSTypeRepository;

TEST(HostTypes, EachWordAcceptsItsValuesAndGivesThemBack) {
    addShapes();
    auto& colours = kcos::TypedEnumStringType::createCaseInsensitiveInstance("Colour");
    colours.addValue(4, "darkRed");
    const kxArray circle = call("shapes.Circle");
    const kxArray mixed = join({circle, call("shapes.Square")});
    const kxArray deleted = omCreateKCOSMatrix(1, 1, circle.objectClass());
    const kxArray row = kxCreateDoubleMatrix(1, 2, {1, 2});
    const kxArray yes = kxCreateLogicalScalar(true);
    const kxArray a = text("a");
    const kxArray b = text("b");
    constexpr std::nullopt_t refused = std::nullopt;

    const std::tuple<const char*, kxArray, std::optional<kxArray>> cases[] = {
        {"logical scalar", number(2), yes},
        {"logical scalar", a, refused},
        {"logical scalar", number(NAN), refused},
        {"double scalar", number(NAN), number(NAN)},
        {"double scalar", a, refused},
        {"double scalar", row, refused},
        {"int32 scalar", number(-5), number(-5)},
        {"int32 scalar", number(0x1p31), refused},
        {"uint32 scalar", number(-1), refused},
        {"uint32 scalar", number(1.5), refused},
        {"uint64 scalar", number(0x1p63), number(0x1p63)},
        {"uint64 scalar", number(0x1p64), refused},
        {"Colour", text("DARKRED"), text("darkRed")},
        {"Colour", text("dark"), refused},
        {"Colour", number(4), refused},
        {"unicodeString", cell({a}), refused},
        {"asciiString", text("µ"), text("µ")},
        {"Velorin numeric vector", kxTranspose(row), row},
        {"Velorin numeric vector", {}, kxArray()},
        {"Velorin numeric vector", kxCreateDoubleMatrix(2, 2), refused},
        {"Velorin logical vector", number(3), yes},
        {"Velorin string or char vector", a, cell({a})},
        {"Velorin string or char vector", {}, kxCreateCellMatrix(0, 0)},
        {"Velorin string or char vector", cell({a, yes}), refused},
        {"Velorin string or char set", cell({b, a, b}), cell({a, b})},
        {"shapes.Shape scalar", circle, circle},
        {"shapes.Shape scalar", deleted, deleted},
        {"shapes.Shape scalar", mixed, refused},
        {"shapes.Shape", mixed, mixed},
        {"shapes.Shape", {}, refused},
        {"shapes.Circle vector", {}, omCreateKCOSMatrix(0, 0, circle.objectClass())},
        {"shapes.Circle vector", mixed, refused},
        {"shapes.NeverRegistered vector", circle, refused},
    };
    for (const auto& [word, input, expected] : cases) {
        SCOPED_TRACE(std::string(word) + " from " + std::string(kxGetClassName(input)));
        const kcos::COSDataType& type = COSTypeRepository::getType(word);
        const kcos::COSTypeConversion& conversion = COSTypeRepository::getConversion(word);
        EXPECT_EQ(conversion.mayAccept(input), expected.has_value());
        if (!expected) {
            EXPECT_THROW(conversion.fromKxArray(input), foundation::core::except::IUserException);
            continue;
        }
        const kcos::OwnedValue value(type, conversion.fromKxArray(input));
        const kcos::OwnedValue copy(type, type.copyValue(value.get()));
        EXPECT_TRUE(type.isEqual(value.get(), copy.get()));
        EXPECT_TRUE(kxIsIdentical(conversion.toKxArray(copy.get()), *expected));
    }
}

TEST(HostTypes, ACacheFollowsTheRepository) {
    const kcos::COSTypeCache cache;
    kcos::TypedEnumStringType::createCaseInsensitiveInstance("Mood").addValue(0, "calm");
    EXPECT_TRUE(cache.getConversion("Mood").mayAccept(text("calm")));
    kcos::TypedEnumStringType::createCaseInsensitiveInstance("Mood").addValue(0, "wild");
    EXPECT_FALSE(cache.getConversion("Mood").mayAccept(text("calm")));
    COSTypeRepository::removeType("Mood");
    EXPECT_EQ(raisedBy([&] { cache.getType("Mood"); }), "Tessal:UnknownType");
}

}  // namespace
}  // namespace host_testing
