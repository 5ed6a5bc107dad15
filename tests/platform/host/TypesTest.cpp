#include <cmath>
#include <cstring>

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

TEST(HostTypes, AnAsciiTextReadsAsItsArrayDoes) {
    const kcos::COSDataType& type = COSTypeRepository::getType("asciiString");
    const kcos::COSTypeConversion& conversion = COSTypeRepository::getConversion("asciiString");
    const std::u16string cases[] = {
        u"", u"plain", u"\u00b5 and more", u"ab\u00b5", std::u16string(u"a\0b", 3), std::u16string(u"\u00b5\0", 2)};
    for (const std::u16string& given : cases) {
        SCOPED_TRACE(fl::i18n::to_string(given));
        const kxArray array = kxCreateString(given);
        std::u16string text = given;
        kcos::COSValue value;
        const bool read = conversion.readText(text, value);
        EXPECT_EQ(read, conversion.mayAccept(array));
        if (!read) continue;
        const kcos::OwnedValue owned(type, value);
        EXPECT_TRUE(kxIsIdentical(conversion.toKxArray(owned.get()), array));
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

/// The place of a virtual operation in its class's table, counting the two destructors; -1 off x86-64,
/// where member pointers are laid out otherwise.
template <class Operation>
int slotOf(Operation operation) {
#if defined(__x86_64__) && defined(__GNUC__)
    std::uintptr_t offset = 0;
    std::memcpy(&offset, &operation, sizeof(offset));
    return static_cast<int>((offset - 1) / sizeof(void*));
#else
    return -1;
#endif
}

TEST(HostTypes, TheHostFindsEachOperationOfADataTypeInItsPlace) {
    using T = kcos::COSDataType;
    const int slots[] = {
        slotOf(&T::getName),
        slotOf(&T::getDisplayName),
        slotOf(&T::getDescription),
        slotOf(&T::getDetailedDescription),
        slotOf(&T::getPossibleValuesDescription),
        slotOf(&T::isPossibleValuesFinite),
        slotOf(&T::getPossibleValues),
        slotOf(&T::getDefaultValue),
        slotOf(&T::getKind),
        slotOf(&T::getPackageName),
        slotOf(&T::isHostBuiltIn),
        slotOf(&T::isExtensionType),
        slotOf(&T::isEqual),
        slotOf(&T::isEqualWithEqualNans),
        slotOf(&T::isIdentical),
        slotOf(&T::compare),
        slotOf(&T::getValueSize),
        slotOf(&T::copyValue),
        slotOf(&T::copyInternal),
        slotOf(&T::destroyValue),
        slotOf(&T::destroyInternal),
        slotOf(&T::getHashCode),
        slotOf(&T::canContainInterfaces),
        slotOf(&T::getReference),
        slotOf(&T::releaseReference),
        slotOf(&T::getInterfaces),
        slotOf(&T::getTessalFormat),
        slotOf(&T::isTessalArrayType),
    };
    if (slots[0] < 0) GTEST_SKIP() << "member pointers of another layout";
    for (int i = 0; i < std::ssize(slots); ++i) EXPECT_EQ(slots[i], i + 2) << "operation #" << i;
}

std::vector<std::string> classesOf(kcos::Enumeration<kcos::COSInterface*> objects) {
    std::vector<std::string> names;
    while (objects.hasMoreElements()) names.emplace_back(objects.nextElement()->getClass().getName());
    return names;
}

TEST(HostTypes, ArraysListTheHostObjectsInThemAndKeepThemAlive) {
    addShapes();
    const auto interfacesOf = [](const char* word, const kxArray& array) {
        const kcos::COSDataType& type = COSTypeRepository::getType(word);
        const kcos::COSValue value = COSTypeRepository::getConversion(word).fromKxArray(array);
        kcos::Enumeration<kcos::COSInterface*> objects = type.getInterfaces(value);
        type.destroyValue(value);
        return objects;
    };
    const kxArray square = call("shapes.Square");
    EXPECT_EQ(classesOf(interfacesOf("any", cell({call("shapes.Circle"), number(1), cell({square})}))),
              (std::vector<std::string>{"shapes.Circle", "shapes.Square"}));
    EXPECT_EQ(classesOf(interfacesOf("shapes.Shape", join({square, call("shapes.Circle")}))),
              (std::vector<std::string>{"shapes.Square", "shapes.Circle"}));
    EXPECT_TRUE(classesOf(interfacesOf("any", number(1))).empty());
    EXPECT_TRUE(classesOf(COSTypeRepository::getType("any").getInterfaces({})).empty());
    EXPECT_TRUE(classesOf(interfacesOf("unicodeString", text("shapes.Circle"))).empty());

    for (const char* word : {"any", "shapes.Shape scalar"}) {
        EXPECT_TRUE(COSTypeRepository::getType(word).canContainInterfaces()) << word;
        EXPECT_TRUE(COSTypeRepository::getType(word).isTessalArrayType()) << word;
    }
    EXPECT_FALSE(COSTypeRepository::getType("double scalar").canContainInterfaces());
    EXPECT_FALSE(COSTypeRepository::getType("double scalar").isTessalArrayType());
}

std::vector<std::uint64_t> valuesOf(const kcos::COSDataType& type) {
    std::vector<std::uint64_t> values;
    for (auto possible = type.getPossibleValues(); possible.hasMoreElements();) {
        values.push_back(possible.nextElement().asInteger());
    }
    return values;
}

TEST(HostTypes, AnEnumerationListsItsValues) {
    auto& sizes = kcos::TypedEnumStringType::createCaseInsensitiveInstance("Size");
    sizes.addValue(7, "large");
    sizes.addValue(2, "small");
    const kcos::COSDataType& type = COSTypeRepository::getType("Size");
    EXPECT_TRUE(type.isPossibleValuesFinite());
    EXPECT_EQ(valuesOf(type), (std::vector<std::uint64_t>{7, 2}));

    const kcos::COSDataType& number = COSTypeRepository::getType("double scalar");
    EXPECT_FALSE(number.isPossibleValuesFinite());
    EXPECT_TRUE(valuesOf(number).empty());
    COSTypeRepository::removeType("Size");
}

TEST(HostTypes, TheHostsOwnOperationsGoThroughThoseOfTheType) {
    const kcos::COSDataType& type = COSTypeRepository::getType("unicodeString");
    const kcos::OwnedValue a(type, COSTypeRepository::getConversion("unicodeString").fromKxArray(text("a")));
    const kcos::OwnedValue b(type, type.copyInternal(a.get()));
    EXPECT_NE(a.get().asInteger(), b.get().asInteger());
    EXPECT_TRUE(type.isEqualWithEqualNans(a.get(), b.get()));
    EXPECT_TRUE(type.isIdentical(a.get(), b.get()));
    EXPECT_EQ(type.getHashCode(a.get()), type.getHashCode(b.get()));
    type.destroyInternal(type.copyInternal(b.get()));
    EXPECT_TRUE(type.isIdentical(type.getDefaultValue(), kcos::COSValue()));

    const kcos::COSDataType& number = COSTypeRepository::getType("double scalar");
    const kcos::COSValue nan = kcos::COSValue::fromDouble(NAN);
    EXPECT_TRUE(number.isIdentical(nan, kcos::COSValue::fromDouble(-NAN)));
    EXPECT_FALSE(number.isEqualWithEqualNans(nan, kcos::COSValue::fromDouble(1)));
}

}  // namespace
}  // namespace host_testing
