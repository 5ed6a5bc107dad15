#include "HostTesting.h"

namespace host_testing {
namespace {

constexpr bool kOpen = true;
constexpr bool kPairs = true;
constexpr const char* kSelf = "shapes.Tool scalar";
constexpr const char* kText = "unicodeString";
constexpr const char* kNumber = "double scalar";

/// A library's conversion, which tells only by raising that it takes nothing.
class FussyConversion final : public kcos::COSTypeConversion {
public:
    kxArray toKxArray(kcos::COSValue /*value*/) const override { return {}; }
    kcos::COSValue fromKxArray(const kxArray& /*array*/) const override { kxErrMsgId("Test:Fussy", Refused()); }
};

class FussyType final : public kcos::COSDataType {
public:
    const char* getName() const override { return "fussy"; }
    bool isEqual(kcos::COSValue /*a*/, kcos::COSValue /*b*/) const override { return true; }
    kcos::COSValue copyValue(kcos::COSValue value) const override { return value; }
    void destroyValue(kcos::COSValue /*value*/) const noexcept override {}
};

void defineTool(kcos::COSClassBuilder& builder) {
    builder.addSuperclass("shapes.Shape");
    addForm(builder, "Tool", {{}, {"Tool"}, kOpen}, "pairs");
    addForm(builder, "Tool", {{kText}, {"Tool"}, kOpen}, "name");
    addForm(builder, "Tool", {{kText, kText, kText}, {"Tool"}, kOpen}, "three");
    addForm(builder, "Tool", {{kNumber}, {"Tool"}}, "raise");

    addForm(builder, "add", {{kSelf, kText}, {"any"}, kOpen}, "name and pairs");
    addForm(builder, "add", {{kSelf, kText}, {"any"}}, "name");
    addForm(builder, "add", {{kSelf, kText, kText}, {"any"}, kOpen}, "type and pairs");
    addForm(builder, "add", {{kSelf, kText, kNumber}, {"any"}}, "value");
    addForm(builder, "split", {{kSelf}, {"any"}}, "one");
    addForm(builder, "split", {{kSelf}, {"any", "any"}}, "two");
    addForm(builder, "pick", {{kSelf, "no such word", kNumber}, {"any"}}, "unknown");
    addForm(builder, "pick", {{kSelf, "fussy", kNumber}, {"any"}}, "fussy");
    addForm(builder, "pick", {{kSelf, kText, kNumber}, {"any"}}, "text");
    addForm(builder, "count", {{kSelf, "int32 scalar"}, {"any"}}, "whole");
    addForm(builder, "count", {{kSelf, kNumber}, {"any"}}, "number");
    addForm(builder, "run", {{kSelf}, {"any"}}, "raise");
    addForm(builder, "run", {{kSelf}, {"any"}}, "second");
    addForm(builder, "make", {{}, {"any"}}, "static");
    addForm(builder, "echo", {{kSelf, kText, "any", kNumber}, {"any"}, kOpen}, "echo");
    // Forms whose further values set properties of the shape that they give, which may be a circle.
    const char* shape = "shapes.Shape scalar";
    addForm(builder, "fit", {{kSelf, kText}, {shape}, kOpen, kPairs}, "name and pairs");
    addForm(builder, "fit", {{kSelf, kText, kNumber}, {shape}}, "size");
    addForm(builder, "fit", {{kSelf, kText, "shapes kind"}, {shape}, kOpen, kPairs}, "kind and pairs");
    addForm(builder, "fit", {{kSelf, "any"}, {shape}, kOpen}, "anything");
    addForm(builder, "delete", {{"shapes.Tool vector"}, {}, kOpen}, "own delete");
    addForm(builder, "isvalid", {{kSelf}, {"any"}}, "closed", kcos::COSAccess::Private);
}

class HostOverloads : public testing::Test {
protected:
    HostOverloads() {
        addShapes();
        addClass("Tool", defineTool);
        kcos::COSTypeRepository::addType("fussy", std::make_unique<FussyType>(), std::make_unique<FussyConversion>());
        static const bool kindAdded = [] {
            kcos::TypedEnumStringType::createCaseInsensitiveInstance("shapes kind").addValue(1, "round");
            return true;
        }();
        (void)kindAdded;
        tool = call("shapes.Tool");
    }

    /// The label of the form that ran, or the identifier of the error.
    static std::string outcome(const char* name, int nlhs, const std::vector<kxArray>& inputs) {
        kxArray result;
        const std::string error = raisedBy([&] { result = inCallFcn(name, nlhs, inputs).at(0); });
        if (!error.empty()) return error;
        return textOf(omIsKCOS(result) ? nativeOf(result).values["Data"] : result);
    }

    kxArray tool;
    const kxArray x = text("x");
    const kxArray one = number(1);
    const kxArray round = text("round");
};

TEST_F(HostOverloads, MethodsAreRankedAndFailuresExplained) {
    const std::tuple<const char*, int, std::vector<kxArray>, const char*> cases[] = {
        {"add", 1, {tool, x}, "name"},
        {"add", 1, {tool, x, one}, "value"},
        {"add", 1, {tool, x, x}, "type and pairs"},
        {"add", 1, {tool, x, x, x}, "name and pairs"},
        {"add", 1, {tool, x, x, x, one}, "type and pairs"},
        {"add", 1, {tool, x, kxCreateStructMatrix(1, 1, {})}, "name and pairs"},
        {"add", 1, {join({tool, tool}), x}, "name"},
        {"add", 1, {omCreateKCOSMatrix(0, 0, tool.objectClass()), x}, "name"},
        {"add", 1, {tool}, "Velorin:InvalidNumberOfInputArguments"},
        {"add", 1, {x, tool}, "Tessal:InvalidValue"},
        {"split", 0, {tool}, "one"},
        {"split", 2, {tool}, "two"},
        {"split", 3, {tool}, "Tessal:TooManyOutputs"},
        {"split", 1, {tool, x}, "Tessal:TooManyInputs"},
        {"pick", 1, {tool, x, one}, "text"},
        {"pick", 1, {tool, one, one}, "Test:Fussy"},
        {"pick", 1, {tool, x, x}, "Tessal:InvalidValue"},
        {"run", 1, {tool}, "Test:Invoked"},
        {"delete", 0, {tool}, "own delete"},
        {"isvalid", 1, {tool}, "Tessal:MethodNotAccessible"},
        {"shapes.Tool.make", 1, {}, "static"},
        {"shapes.Tool.split", 1, {tool}, "Tessal:UndefinedFunction"},
    };
    for (const auto& [name, nlhs, inputs, expected] : cases) {
        EXPECT_EQ(outcome(name, nlhs, inputs), expected) << name << " with " << inputs.size() << " inputs";
    }
}

// The same method, called again with inputs that differ in class, shape or only in value, is chosen afresh.
TEST_F(HostOverloads, ACallChoosesByItsOwnInputsAfterOthers) {
    const kxArray nothing = kxCreateStructMatrix(1, 1, {});
    const std::tuple<const char*, std::vector<kxArray>, const char*> calls[] = {
        {"count", {tool, number(2)}, "whole"},
        {"count", {tool, number(2.5)}, "number"},
        {"count", {tool, number(2)}, "whole"},
        {"count", {tool, x}, "Tessal:InvalidValue"},
        {"add", {tool, x, x, x}, "name and pairs"},
        {"add", {tool, x, x, nothing}, "type and pairs"},
        {"add", {tool, x, x, tool}, "type and pairs"},
        {"add", {tool, x, x, x}, "name and pairs"},
        {"pick", {tool, x, one}, "text"},
        {"pick", {tool, one, one}, "Test:Fussy"},
        {"pick", {tool, x, one}, "text"},
    };
    for (const auto& [name, inputs, expected] : calls) {
        EXPECT_EQ(outcome(name, 1, inputs), expected) << name << " with " << inputs.size() << " inputs";
    }
}

// Inputs that already hold their values as the method's types store them are handed over without copies: the
// method must read them all the same, and they must come back untouched, also from a call that fails.
TEST_F(HostOverloads, AMethodReadsItsInputsAndLeavesThemAsTheyWere) {
    const kxArray name = text("a name longer than the text kept inline");
    const kxArray list = kxCreateCellMatrix(1, 2, {x, one});
    const std::vector<kxArray> inputs = {tool, name, list, one, name, tool};
    const kxArray seen = inCallFcn("echo", 1, inputs).at(0);
    ASSERT_EQ(seen.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_TRUE(kxIsIdentical(seen.cells()[i], inputs[i])) << i;
    EXPECT_EQ(outcome("echo", 1, {tool, name, list, name}), "Tessal:InvalidValue");
    EXPECT_EQ(textOf(name), "a name longer than the text kept inline");
    EXPECT_TRUE(kxIsIdentical(list, kxCreateCellMatrix(1, 2, {x, one})));
    EXPECT_EQ(outcome("pick", 1, {tool, name, one}), "text");
}

// Pairs that cannot set properties of what the form gives would fail after the form had done its work: such a
// form runs only to tell that mistake, when no other mistake comes later in the inputs, and a form ranked after it
// never runs in its place.
TEST_F(HostOverloads, PairsThatCannotSetPropertiesAreNoMatch) {
    const std::tuple<std::vector<kxArray>, const char*> calls[] = {
        {{tool, x, text("Name"), x}, "name and pairs"},
        {{tool, x, text("radius"), one}, "name and pairs"},
        {{tool, x, kxCreateStructMatrix(1, 1, {})}, "name and pairs"},
        {{tool, x, one}, "size"},
        {{tool, x, round, text("Name"), x}, "kind and pairs"},
        // No form fits.
        {{tool, x, x}, "Tessal:InvalidValue"},
        {{tool, x, text("Name")}, "name and pairs"},
        {{tool, x, text("Radius")}, "name and pairs"},
        {{tool, x, round, text("Name")}, "kind and pairs"},
        {{tool, x, text("Nome"), x}, "name and pairs"},
        {{tool, x, round, x}, "kind and pairs"},
    };
    for (const auto& [inputs, expected] : calls) {
        EXPECT_EQ(outcome("fit", 1, inputs), expected) << inputs.size() << " inputs";
    }
}

TEST_F(HostOverloads, AConstructorStopsAtTheFirstSettableProperty) {
    EXPECT_EQ(outcome("shapes.Tool", 1, {x, text("Name"), x}), "name");
    EXPECT_EQ(outcome("shapes.Tool", 1, {x, text("name"), x}), "three");
    EXPECT_EQ(outcome("shapes.Tool", 1, {x, text("NameLength"), x}), "three");
    EXPECT_EQ(outcome("shapes.Tool", 1, {text("Name"), x}), "pairs");
    EXPECT_EQ(outcome("shapes.Circle", 1, {x}), "Tessal:TooManyInputs");
    EXPECT_EQ(outcome("handle", 1, {}), "Tessal:AbstractClass");
}

TEST_F(HostOverloads, AFailedConstructorLeavesNoObject) {
    const int before = Native::alive;
    EXPECT_EQ(outcome("shapes.Tool", 1, {one}), "Test:Invoked");
    EXPECT_EQ(Native::alive, before);
}

}  // namespace
}  // namespace host_testing
