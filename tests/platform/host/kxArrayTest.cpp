#include <algorithm>
#include <cmath>
#include <utility>

#include "HostTesting.h"

namespace host_testing {
namespace {

TEST(HostArray, WritingACopyLeavesTheOriginal) {
    const kxArray numbers = kxCreateDoubleMatrix(1, 2, {1, 2});
    kxArray copy = numbers;
    copy.writableDoubles()[0] = 9;
    EXPECT_EQ(numbers.doubles()[0], 1);

    // A single element is held apart from a matrix's.
    const kxArray one = number(1);
    const kxArray yes = kxCreateLogicalScalar(true);
    kxArray changedOne = one;
    kxArray changedYes = yes;
    changedOne.writableDoubles()[0] = 9;
    changedYes.writableBytes()[0] = 0;
    EXPECT_EQ(kxGetScalar(one), 1);
    EXPECT_EQ(kxGetScalar(changedOne), 9);
    EXPECT_EQ(kxGetScalar(yes), 1);
    EXPECT_EQ(kxGetScalar(changedYes), 0);

    kxArray records = kxCreateStructMatrix(2, 1, {"a"});
    kxSetField(records, 1, "a", number(1));
    const kxArray before = records;
    kxSetField(records, 0, "self", records);
    EXPECT_EQ(kxGetField(before, 0, "self"), nullptr);
    EXPECT_EQ(kxGetScalar(*kxGetField(records, 1, "a")), 1);
    EXPECT_TRUE(kxIsIdentical(*kxGetField(records, 0, "self"), before));
}

TEST(HostArray, StructsSharingFieldNamesGrowApart) {
    const kxFieldNames names = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b"});
    // The values go field by field: "a" of both elements, then "b" of both.
    kxArray grown = kxCreateStructMatrixSharingNames(2, 1, names, {number(1), number(2), number(3), number(4)});
    const kxArray other = kxCreateStructMatrixSharingNames(1, 1, names);
    kxSetField(grown, 0, "c", number(5));
    EXPECT_EQ(grown.fieldNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(other.fieldNames(), *names);
    EXPECT_EQ(*names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(kxGetScalar(*kxGetField(grown, 1, "a")), 2);
    EXPECT_EQ(kxGetScalar(*kxGetField(grown, 0, "b")), 3);
    EXPECT_TRUE(kxIsEmpty(*kxGetField(grown, 1, "c")));
    EXPECT_TRUE(kxIsIdentical(kxTranspose(kxCreateStructMatrixSharingNames(1, 2, names)),
                              kxCreateStructMatrix(2, 1, {"a", "b"})));
    EXPECT_TRUE(kxCreateStructMatrixSharingNames(3, 1, nullptr).fieldNames().empty());
    EXPECT_EQ(raisedBy([&] { kxCreateStructMatrixSharingNames(2, 1, names, {number(1)}); }),
              "Tessal:WrongElementCount");
}

TEST(HostArray, MisuseIsAUserError) {
    EXPECT_EQ(raisedBy([] { number(1).text(); }), "Tessal:WrongClass");
    EXPECT_EQ(raisedBy([] { kxArray().cells(); }), "Tessal:WrongClass");
    EXPECT_EQ(raisedBy([] { kxGetScalar({}); }), "Tessal:IndexOutOfRange");
    EXPECT_EQ(raisedBy([] { kxCreateDoubleMatrix(2, 2, {1}); }), "Tessal:WrongElementCount");
    EXPECT_EQ(raisedBy([] { kxCreateTable(cell({{}, {}}), {u"a"}); }), "Tessal:WrongVariableCount");
    EXPECT_EQ(raisedBy([] { kxCreateTable(cell({{}, {}}), {u"a", u"a"}); }), "Tessal:DuplicateVariableName");
}

TEST(HostArray, IdenticalMeansClassShapeAndElements) {
    EXPECT_TRUE(kxIsIdentical(cell({number(NAN)}), cell({number(NAN)})));
    EXPECT_TRUE(kxIsIdentical({}, kxCreateDoubleMatrix(0, 0)));
    EXPECT_TRUE(kxIsIdentical(kxCreateSparse(2, 2, 0), kxCreateSparse(2, 2, 5)));
    EXPECT_FALSE(kxIsIdentical(number(1), kxCreateLogicalScalar(true)));
    EXPECT_FALSE(kxIsIdentical(kxCreateDoubleMatrix(1, 2), kxCreateDoubleMatrix(2, 1)));
    EXPECT_FALSE(kxIsIdentical(cell({cell({text("a")})}), cell({cell({text("b")})})));
}

TEST(HostArray, TransposesDenseAndSparse) {
    EXPECT_TRUE(kxIsIdentical(kxTranspose(kxCreateDoubleMatrix(2, 3, {1, 2, 3, 4, 5, 6})),
                              kxCreateDoubleMatrix(3, 2, {1, 3, 5, 2, 4, 6})));
    kxArray sparse = kxCreateSparse(2, 3, 3);
    sparse.writableSparse() = {{0, 1, 1, 3}, {1, 0, 1}, {7, 8, 9}};
    kxArray expected = kxCreateSparse(3, 2, 3);
    expected.writableSparse() = {{0, 1, 3}, {2, 0, 2}, {8, 7, 9}};
    EXPECT_TRUE(kxIsIdentical(kxTranspose(sparse), expected));
}

TEST(HostArray, AbsurdNestingIsComparedAndFreed) {
    // Each level holds the one below twice, so only a comparison that notices sharing comes to an end.
    const auto nest = [](kxArray value) {
        for (int i = 0; i < 100'000; ++i) value = cell({value, value});
        return value;
    };
    const kxArray deep = nest(number(1));
    EXPECT_TRUE(kxIsIdentical(deep, nest(number(1))));
    EXPECT_FALSE(kxIsIdentical(deep, nest(number(2))));
}

TEST(HostArray, ALongChainOfObjectsIsFreed) {
    addShapes();
    kxArray head;
    for (int i = 0; i < 100'000; ++i) {
        const kxArray link = omCreateKCOSScalar(kcos::COSClass::getClass("shapes.Square").createInstance());
        nativeOf(link).values["Data"] = std::exchange(head, link);
    }
    head = {};
    EXPECT_EQ(Native::alive, 0);
}

TEST(HostArray, AMixedArrayHasTheNearestCommonClass) {
    addShapes();
    const kxArray circle = call("shapes.Circle");
    EXPECT_EQ(kxGetClassName(join({circle, circle})), "shapes.Circle");
    EXPECT_EQ(kxGetClassName(join({circle, call("shapes.Square")})), "shapes.Shape");
    EXPECT_EQ(kxGetClassName(join({circle, call("containers.Map", {cell({}), cell({})})})), "handle");
    EXPECT_TRUE(omCreateKCOSMatrix(1, 1, circle.objectClass()).objects()[0]->isDeleted());
}

TEST(HostArray, ObjectArraysOfOneAndOfManyAreCopiedAndTransposed) {
    addShapes();
    const kxArray circle = call("shapes.Circle");
    const kxArray square = call("shapes.Square");
    for (const kxArray& original : {circle, join({circle, square, circle})}) {
        kxArray copy = original;
        omSetArrayElement(copy, 0, square.objects()[0]);
        EXPECT_EQ(original.objects()[0], circle.objects()[0]);
        EXPECT_EQ(copy.objects()[0], square.objects()[0]);
        const kxArray turned = kxTranspose(original);
        EXPECT_EQ(turned.rows(), original.columns());
        EXPECT_TRUE(std::ranges::equal(turned.objects(), original.objects()));
    }
}

}  // namespace
}  // namespace host_testing
