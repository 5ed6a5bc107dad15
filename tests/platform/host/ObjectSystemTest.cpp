#include <sstream>

#include "HostTesting.h"
#include "host/Runtime.h"

namespace host_testing {
namespace {

class HostObjects : public testing::Test {
protected:
    HostObjects() {
        addShapes();
        circle = call("shapes.Circle");
        square = call("shapes.Square");
    }

    std::string writing(const char* name, const kxArray& value) const {
        return raisedBy([&] { omSetProperty(objectOf(circle), name, value); });
    }

    static std::string displayed(const kxArray& objects) {
        std::ostringstream out;
        const services::io::ConsoleRedirect redirect(out);
        omDisplayObjects(objects);
        return out.str();
    }

    kxArray circle;
    kxArray square;
};

TEST_F(HostObjects, PropertiesAreMatchedAndGuarded) {
    EXPECT_EQ(writing("name", text("whole name beats prefix")), "");
    EXPECT_EQ(writing("RAD", number(2)), "");
    EXPECT_EQ(kxGetScalar(omGetProperty(objectOf(circle), "Radius")), 2);
    EXPECT_EQ(writing("Nam", text("ambiguous")), "Tessal:AmbiguousProperty");
    EXPECT_EQ(writing("Nameless", text("longer than any")), "Tessal:UnknownProperty");
    EXPECT_EQ(writing("Radius", text("2")), "Tessal:InvalidValue");
    EXPECT_EQ(writing("NameLength", number(2)), "Tessal:ReadOnlyProperty");
    EXPECT_EQ(raisedBy([&] { omGetProperty(objectOf(circle), "Secret"); }), "Tessal:PropertyNotReadable");
    EXPECT_NO_THROW(omSetProperty(objectOf(circle), "Secret", number(1), kcos::COSClient::Host));
    objectOf(circle).destroy();
    EXPECT_EQ(writing("Radius", number(3)), "Tessal:DeletedObject");
}

/// A write hands the setter the caller's own text or array where it can; the property must keep its own value.
TEST_F(HostObjects, AWriteKeepsItsValueAfterTheCallersIsGone) {
    const struct {
        const char* property;
        kxArray (*value)();
    } writes[] = {
        {"Name", [] { return text("a name longer than a short text"); }},
        {"Data",
         [] {
             return cell({text("first"), number(2)});
         }},
        {"Radius", [] { return number(2.5); }},
    };
    for (const auto& write : writes) {
        {
            const kxArray value = write.value();
            EXPECT_EQ(writing(write.property, value), "") << write.property;
        }
        EXPECT_TRUE(kxIsIdentical(omGetProperty(objectOf(circle), write.property), write.value())) << write.property;
    }
    EXPECT_EQ(writing("Name", number(1)), "Tessal:InvalidValue");
}

TEST_F(HostObjects, EachKindOfListenerHearsOnlyItsOwnCalls) {
    kcos::COSInterface& object = objectOf(circle);
    const kcos::COSPropInfo& radius = *object.getClass().findProperty("Radius");
    std::string heard;
    kcos::COSInterface::ListenerId removedMeanwhile = 0;
    object.addPropertyListener(radius, [&](auto&, auto&) { heard += 's'; });
    object.addPostSetListener(radius, [&](auto&, auto&) {
        heard += 'n';
        object.removePostSetListener(removedMeanwhile);
    });
    removedMeanwhile = object.addPostSetListener(radius, [&](auto&, auto&) { heard += '!'; });

    writing("Radius", number(2));
    writing("Radius", number(2));
    writing("Name", text("other"));
    EXPECT_EQ(nativeOf(circle).writes, 2);
    object.notifyPropertyChanged("Radius");
    EXPECT_EQ(heard, "ns");

    object.addPropertyListener(radius, [](kcos::COSInterface& source, auto&) { source.destroy(); });
    object.addPropertyListener(radius, [&](auto&, auto&) { heard += '!'; });
    object.notifyPropertyChanged("Radius");
    EXPECT_EQ(heard, "nss");
}

TEST_F(HostObjects, GetAndSetServeManyObjects) {
    const kxArray both = join({circle, square});
    inCallFcn("set", 0, {both, text("Name"), text("first"), text("Name"), text("last")});
    EXPECT_TRUE(kxIsIdentical(call("get", {both, text("Name")}), kxTranspose(cell({text("last"), text("last")}))));

    kxArray values = kxCreateStructMatrix(1, 1, {});
    kxSetField(values, 0, "Radius", number(5));
    inCallFcn("set", 0, {circle, values});
    EXPECT_EQ(kxGetScalar(call("get", {circle, text("Radius")})), 5);
    EXPECT_EQ(call("get", {circle}).fieldNames(), (std::vector<std::string>{"Name", "NameLength", "Data", "Radius"}));

    EXPECT_EQ(raisedBy([&] {
                  inCallFcn("set", 0, {circle, text("Radius"), number(6), text("Name")});
              }),
              "Tessal:NameValuePairsExpected");
    EXPECT_EQ(kxGetScalar(call("get", {circle, text("Radius")})), 5);
}

/// A refused pair stops a `set`, which keeps the pairs before it and says which they were.
TEST_F(HostObjects, ASetThatStopsSaysWhichPairsItSetBefore) {
    const auto errorOf = [](const std::vector<kxArray>& inputs) {
        try {
            inCallFcn("set", 0, inputs);
        } catch (const foundation::core::except::IUserException& error) {
            return error.GetID() + ": " + error.what();
        }
        return std::string("no error");
    };
    const std::string notANumber = errorOf({circle, text("Radius"), text("x")});
    const std::string noRadius = errorOf({square, text("Radius"), number(2)});
    kxArray fields = kxCreateStructMatrix(1, 1, {});
    kxSetField(fields, 0, "Name", text("fields"));
    kxSetField(fields, 0, "Radius", text("x"));
    const struct {
        std::vector<kxArray> inputs;
        std::string error;
    } cases[] = {
        {{circle, text("Name"), text("pairs"), text("Data"), number(1), text("Radius"), text("x")},
         notANumber + " The pairs before it were set: Name, Data."},
        {{circle, fields}, notANumber + " The pairs before it were set: Name."},
        {{join({circle, square}), text("Name"), text("both"), text("Radius"), number(2)},
         noRadius + " The pairs before it were set: Name, Radius of element 1; Name of element 2."},
    };
    for (const auto& [inputs, error] : cases) EXPECT_EQ(errorOf(inputs), error);
    EXPECT_EQ(textOf(call("get", {circle, text("Name")})), "both");
    EXPECT_EQ(kxGetScalar(call("get", {circle, text("Radius")})), 2);
    EXPECT_EQ(textOf(call("get", {square, text("Name")})), "both");
}

TEST_F(HostObjects, HandlesAreComparedFoundAndDeleted) {
    const kxArray both = join({circle, square});
    const auto flags = [](const kxArray& array) {
        return std::vector<int>(array.bytes().begin(), array.bytes().end());
    };
    EXPECT_EQ(flags(call("eq", {square, both})), (std::vector{0, 1}));
    EXPECT_EQ(flags(call("ne", {number(1), both})), (std::vector{1, 1}));
    EXPECT_EQ(raisedBy([&] { call("eq", {both, join({circle, circle, circle})}); }), "Tessal:SizeMismatch");

    const kxArray found = call("findobj", {both, text("Radius"), number(1)});
    EXPECT_TRUE(kxIsIdentical(found, circle));
    EXPECT_EQ(kxGetClassName(found), "shapes.Circle");

    nativeOf(square).values["Locked"];
    inCallFcn("delete", 0, {both});
    EXPECT_EQ(flags(call("isvalid", {both})), (std::vector{0, 1}));
    EXPECT_TRUE(kxIsIdentical(call("findobj", {both}), square));
}

TEST_F(HostObjects, TheDefaultDisplayListsReadableProperties) {
    EXPECT_NE(displayed(circle).find("Radius: 1\n"), std::string::npos);
    EXPECT_EQ(displayed(join({circle, square})),
              "  2x1 shapes.Shape array with properties:\n\n    Name\n    NameLength\n    Data\n");
    objectOf(circle).destroy();
    EXPECT_EQ(displayed(circle), "  handle to deleted shapes.Circle\n");
}

TEST(HostMap, GivesItsValuesByKey) {
    const kxArray map = call("containers.Map", {cell({text("b"), text("a")}), cell({number(2), number(1)})});
    EXPECT_TRUE(kxIsIdentical(call("keys", {map}), cell({text("a"), text("b")})));
    EXPECT_TRUE(kxIsIdentical(call("values", {map}), cell({number(1), number(2)})));
    EXPECT_TRUE(kxIsIdentical(call("values", {map, cell({text("b")})}), cell({number(2)})));
    EXPECT_EQ(kxGetScalar(call("isKey", {map, text("c")})), 0);
    EXPECT_EQ(kxGetScalar(omGetProperty(objectOf(map), "Count")), 2);
    EXPECT_EQ(raisedBy([&] { call("values", {map, text("c")}); }), "Tessal:UnknownKey");
    EXPECT_EQ(raisedBy([] { call("containers.Map", {cell({text("a")}), cell({})}); }), "Tessal:KeyValueMismatch");
}

TEST(HostFunctions, AFunctionCanBeReplacedWhileItRunsAndRecursionIsBounded) {
    const kxArray handle = call("str2func", {text("nested.twice")});
    tessal::defineFunction("nested.twice", [answer = text("old")](int, auto) {
        tessal::defineFunction("nested.twice", [](int, auto) { return inCallFcn("nested.twice", 0, {}); });
        return std::vector{answer};
    });
    EXPECT_TRUE(tessal::isPackageOrClass("nested"));
    EXPECT_EQ(textOf(call("feval", {handle})), "old");
    EXPECT_EQ(raisedBy([&] { call("feval", {handle}); }), "Tessal:RecursionLimit");
    tessal::defineFunction("nested.twice", nullptr);
    EXPECT_EQ(raisedBy([&] { call("feval", {handle}); }), "Tessal:UndefinedFunction");
}

TEST(HostFunctions, TextIsCompiledOnlyWhenFirstCalled) {
    int compilations = 0;
    tessal::setFunctionCompiler([&](const std::u16string&) {
        ++compilations;
        return call("str2func", {text("tempname")});
    });
    const kxArray handle = call("str2func", {text("@(x) x + 1")});
    EXPECT_EQ(textOf(call("func2str", {handle})), "@(x) x + 1");
    EXPECT_EQ(compilations, 0);
    EXPECT_NE(textOf(call("feval", {handle})), textOf(call("feval", {handle})));
    EXPECT_EQ(compilations, 1);
    tessal::setFunctionCompiler(nullptr);
}

TEST(HostFunctions, ATableMayHaveNoRows) {
    const kxArray table = call("cell2table", {kxCreateCellMatrix(0, 0), text("VariableNames"), cell({text("Time")})});
    EXPECT_TRUE(kxIsIdentical(call("table2cell", {table}), kxCreateCellMatrix(0, 1)));
}

TEST(HostFunctions, WebEventsAreTakenOnce) {
    tessal::takeWebEvents();
    inCallFcn("Velorin.web.eventhandler", 0, {text("changed"), number(1)});
    EXPECT_TRUE(kxIsIdentical(tessal::takeWebEvents(), cell({cell({text("changed"), number(1)})})));
    EXPECT_TRUE(kxIsEmpty(tessal::takeWebEvents()));

    // Enough events to fill several of the blocks that keep them, with events of one, two and three values.
    std::vector<kxArray> expected;
    for (int i = 0; i < 5000; ++i) {
        std::vector<kxArray> arguments{text("event")};
        for (int value = 0; value < i % 3; ++value) arguments.push_back(number(i));
        inCallFcn("Velorin.web.eventhandler", 0, arguments);
        expected.push_back(kxCreateCellMatrix(1, arguments.size(), arguments));
    }
    EXPECT_TRUE(kxIsIdentical(tessal::takeWebEvents(), kxCreateCellMatrix(1, expected.size(), expected)));
    EXPECT_TRUE(kxIsEmpty(tessal::takeWebEvents()));
}

}  // namespace
}  // namespace host_testing
