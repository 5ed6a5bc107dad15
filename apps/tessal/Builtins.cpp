/*
 * Defines the command's own functions and registers them with the host. `defineBuiltins` passes
 * each name and body to `define`, which wraps the body in checks of the input and output counts.
 * The body then reads its arguments through `Inputs`, whose accessors raise an error that names
 * the function and the argument's position. Bodies that return nothing become functions without
 * outputs; the others give one value.
 */
#include "tessal/Builtins.h"

#include <sstream>
#include <unordered_set>

#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "host/COSPropInfo.h"
#include "host/Display.h"
#include "host/Functions.h"
#include "host/Runtime.h"
#include "host/Text.h"
#include "tessal/Arrays.h"
#include "tessal/CommandMessages.h"
#include "tessal/Expect.h"
#include "tessal/Parser.h"
#include "tessal/Scope.h"

namespace tessal::command {
namespace {

/// The inputs of one call. Asking for one as what it is not is a user error that names the function.
class Inputs {
public:
    // Keeps only views of the name and the values, so an `Inputs` must not outlive the call that
    // it was made for.
    Inputs(std::string_view function, std::span<const kxArray> values) : function_(function), values_(values) {}

    std::size_t size() const { return values_.size(); }
    // Does not check the index. Functions with a fixed count rely on `define` for that;
    // `makeStruct`, which takes any count, checks for itself.
    const kxArray& operator[](std::size_t i) const { return values_[i]; }

    // `i` counts from 0, while the message counts arguments from 1.
    void require(bool condition, std::size_t i, std::string_view description) const {
        if (!condition) fail(msg::InvalidArgument(i + 1, function_, description));
    }

    // The reference points into the caller's values, so it stays good for the length of the call.
    const std::u16string& text(std::size_t i) const {
        require(kxIsChar(values_[i]), i, "a text");
        return values_[i].text();
    }

    std::string name(std::size_t i) const { return fl::i18n::to_string(text(i)); }

    const kxCallable& handle(std::size_t i) const {
        require(values_[i].getClassID() == kxClassID::FunctionHandle, i, "a function handle");
        return values_[i].callable();
    }

    const kcos::COSClass& namedClass(std::size_t i) const {
        require(omIsKCOS(values_[i]) || kxIsChar(values_[i]), i, "an object or the name of a class");
        return omIsKCOS(values_[i]) ? values_[i].objectClass() : kcos::COSClass::getClass(name(i));
    }

private:
    std::string_view function_;
    std::span<const kxArray> values_;
};

kxArray cellColumn(Values cells) {
    // Read before the move: the order in which arguments are evaluated is not fixed, so
    // `cells.size()` in the call itself might see an emptied vector.
    const std::size_t rows = cells.size();
    return kxCreateCellMatrix(rows, 1, std::move(cells));
}

kxArray sizeOf(const Inputs& in) {
    return kxCreateDoubleMatrix(1, 2, {static_cast<double>(in[0].rows()), static_cast<double>(in[0].columns())});
}

// Takes names and values in turn and makes one 1x1 struct; without inputs it has no fields. A cell
// given as a value is stored whole in its field. An odd count fails at the last name:
// `struct('a')` reports argument 1.
kxArray makeStruct(const Inputs& in) {
    kxArray result = kxCreateStructMatrix(1, 1, {});
    for (std::size_t i = 0; i < in.size(); i += 2) {
        in.require(kxIsValidIdentifier(in.text(i)), i, "a valid field name");
        in.require(i + 1 < in.size(), i, "followed by its value");
        kxSetField(result, 0, in.name(i), in[i + 1]);
    }
    return result;
}

kxArray fieldNames(const Inputs& in) {
    in.require(kxIsStruct(in[0]), 0, "a struct");
    Values names;
    for (const std::string& name : in[0].fieldNames()) names.push_back(kxCreateString(name));
    return cellColumn(std::move(names));
}

kxArray full(const Inputs& in) {
    // `toDense` passes other arrays through as they are, so without this check `full` would accept
    // a text.
    in.require(isNumeric(in[0]), 0, "a matrix of numbers");
    return toDense(in[0]);
}

// Lists each name once, where it first occurs, as a method may have several forms under one name.
// Visibility is tested before the name is noted, so a hidden form does not keep out a visible one
// of the same name.
template <class Member>
kxArray visibleNames(std::span<const Member* const> members) {
    std::unordered_set<std::string_view> seen;
    Values names;
    for (const Member* member : members) {
        const std::string_view name = member->getName();
        if (member->isVisible() && seen.insert(name).second) names.push_back(kxCreateString(name));
    }
    return cellColumn(std::move(names));
}

/// What every object answers, because it is a handle, is listed only for a class that declares it too.
kxArray methodNames(const kcos::COSClass& cls) {
    // Works on a copy, from which the methods of `handle` are erased by address. A class's own
    // method with the same name is a different object and therefore stays.
    std::vector<const kcos::COSMethodInfo*> methods(cls.getMethods().begin(), cls.getMethods().end());
    for (const kcos::COSMethodInfo* common : kcos::COSClass::getClass("handle").getMethods())
        std::erase(methods, common);
    // `Member` is spelled out because it cannot be deduced from a vector, only from a span.
    return visibleNames<kcos::COSMethodInfo>(methods);
}

kcos::COSInterface::PropertyListener listenerCalling(const kxArray& handle) {
    // Captures the handle by value, since the listener is called after the inputs of `addlistener`
    // are gone. The function is called with the object and the event, and is asked for no outputs.
    return [handle](kcos::COSInterface& object, const kcos::COSPropInfo& property) {
        const kxArray source = omCreateKCOSScalar(&object);
        kxArray event = kxCreateStructMatrix(1, 1, {});
        kxSetField(event, 0, "EventName", kxCreateString("PostSet"));
        kxSetField(event, 0, "PropertyName", kxCreateString(property.getName()));
        kxSetField(event, 0, "AffectedObject", source);
        handle.callable().call(0, Values{source, event});
    };
}

void addListener(const Inputs& in) {
    in.require(omIsKCOS(in[0]), 0, "an object");
    const kcos::COSPropInfo* property = in[0].objectClass().matchProperty(in.name(1));
    in.require(property && property->getMemberGetAccess() == kcos::COSAccess::Public, 1,
               "the name of a readable property of the object");
    in.require(in.text(2) == u"PostSet", 2, "'PostSet'");
    // Called only for its check, so that a wrong fourth argument raises now and not when the
    // property is set.
    in.handle(3);
    // A loop of its own, so that one deleted object in the array raises before any other has been
    // given a listener.
    for (const auto& object : in[0].objects()) in.require(!object->isDeleted(), 0, "an object that is not deleted");
    for (const auto& object : in[0].objects()) object->addPropertyListener(*property, listenerCalling(in[3]));
}

kxArray raises(const Inputs& in) {
    // Taken outside the `try`, so that an argument that is no function handle raises as usual and
    // is not reported as the result.
    const kxCallable& function = in.handle(0);
    try {
        function.call(0, {});
    } catch (const foundation::core::except::IUserException& error) {
        return kxCreateString(error.GetID());
    }
    return kxCreateString("");
}

kxArray warns(const Inputs& in) {
    // Declared before `scope`, whose callback holds a reference to it, so it is destroyed after
    // the scope has ended. An error from the function passes on, and the warnings gathered so far
    // are lost.
    Values identifiers;
    const WarningScope scope([&](const Warning& warning) {
        identifiers.push_back(kxCreateString(warning.identifier));
        return true;
    });
    in.handle(0).call(0, {});
    return cellColumn(std::move(identifiers));
}

kxArray printed(const Inputs& in) {
    // Must outlive `redirect`, which refers to it, and so is declared first.
    std::ostringstream console;
    const services::io::ConsoleRedirect redirect(console);
    in.handle(0).call(0, {});
    return kxCreateString(console.view());
}

// Splits at line feeds and drops a carriage return before one. The text "a\r\nb" gives 'a' and
// 'b'. An empty line in the middle is kept, but a line feed at the very end starts no further
// line, and an empty text gives a cell without rows.
kxArray lines(const Inputs& in) {
    Values result;
    for (std::u16string_view rest = in.text(0); !rest.empty();) {
        std::u16string_view line = rest.substr(0, rest.find(u'\n'));
        // The last line may have no line feed, and then `line.size() + 1` would reach past the
        // end. This comes before the carriage return is cut off, as the step must count it.
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        if (line.ends_with(u'\r')) line.remove_suffix(1);
        result.push_back(kxCreateString(std::u16string(line)));
    }
    return cellColumn(std::move(result));
}

/// The text of a handle from "str2func" sees no variables.
kxArray compileHandle(const std::u16string& text) {
    // The scope is new and lasts only for this evaluation. `firstValue` raises if the expression
    // gives no value.
    return firstValue(Scope().evaluate(parseExpression(fl::i18n::to_string(text)), 1));
}

// Holds no number, which makes `define` skip its check of the input count.
constexpr std::optional<std::size_t> kAnyCount;

/// Defines a function whose `body` gives one value or none. The counts are checked before it runs.
template <class Body>
void define(const char* name, std::optional<std::size_t> inputCount, Body body) {
    // The closure is kept by the host and copies only the pointer `name`, so the name must be a
    // string that lasts, such as a literal.
    defineFunction(name, [=](int nlhs, std::span<const kxArray> values) -> Values {
        // Found from the body's return type at compile time. A call for too many outputs fails
        // before the body runs, so `x = disp(1)` prints nothing.
        constexpr int outputCount = std::is_void_v<std::invoke_result_t<Body, Inputs>> ? 0 : 1;
        if (inputCount && values.size() != *inputCount) fail(msg::WrongInputCount(name, *inputCount, values.size()));
        if (nlhs > outputCount) fail(msg::TooManyOutputs(outputCount, nlhs));
        // Must be `if constexpr`, as a body that returns void cannot stand in the braces of the
        // first branch.
        if constexpr (outputCount == 1) {
            return {body(Inputs(name, values))};
        } else {
            body(Inputs(name, values));
            return {};
        }
    });
}

}  // namespace

void defineBuiltins() {
    define("class", 1, [](const Inputs& in) { return kxCreateString(kxGetClassName(in[0])); });
    define("isa", 2, [](const Inputs& in) { return kxCreateLogicalScalar(kxIsA(in[0], in.name(1))); });
    define("size", 1, sizeOf);
    define("numel", 1, [](const Inputs& in) { return kxCreateDoubleScalar(static_cast<double>(in[0].size())); });
    define("isempty", 1, [](const Inputs& in) { return kxCreateLogicalScalar(kxIsEmpty(in[0])); });
    // Objects answer by their own method.
    define("isvalid", 1, [](const Inputs& in) { return kxCreateLogicalMatrix(in[0].rows(), in[0].columns()); });
    define("struct", kAnyCount, makeStruct);
    define("fieldnames", 1, fieldNames);
    define("full", 1, full);
    define("disp", 1, [](const Inputs& in) { displayValue(services::io::uout(), in[0]); });
    define("properties", 1, [](const Inputs& in) { return visibleNames(in.namedClass(0).getProperties()); });
    define("methods", 1, [](const Inputs& in) { return methodNames(in.namedClass(0)); });
    define("addlistener", 4, addListener);
    define("webevents", 0, [](const Inputs&) { return takeWebEvents(); });
    define("expect", 2, [](const Inputs& in) { expectSame(in[0], in[1]); });
    define("raises", 1, raises);
    define("warns", 1, warns);
    define("printed", 1, printed);
    // Looks for the exact characters, with no pattern syntax. An empty second text is found in any
    // first one.
    define("contains", 2,
           [](const Inputs& in) { return kxCreateLogicalScalar(in.text(0).find(in.text(1)) != std::u16string::npos); });
    define("lines", 1, lines);
    setFunctionCompiler(compileHandle);
}

}  // namespace tessal::command
