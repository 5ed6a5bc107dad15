#include "host/Functions.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "host/COSClass.h"
#include "host/DoseHelper.h"
#include "host/HostMessages.h"
#include "host/HostTypes.h"
#include "host/NameMap.h"
#include "host/ObjectSystem.h"
#include "host/Overloads.h"
#include "host/Text.h"

namespace host = tessal::host;

namespace {

using Inputs = std::span<const kxArray>;
using Outputs = std::vector<kxArray>;
using Compiler = std::function<kxArray(const std::u16string&)>;

using SharedFunction = std::shared_ptr<const tessal::HostFunction>;

/// The arguments of every web event since the last take. An undo can send an event for every component, and a
/// cell for each would cost more than the event, so they lie one after the other, with each event's count. They
/// are kept in blocks that stay where they are, and no event's are split: a vector would copy itself into fresh
/// memory as it doubled.
class WebEventLog {
public:
    void record(Inputs inputs) {
        if (blocks_.empty() || blocks_.back().size - blocks_.back().used < inputs.size()) addBlock(inputs.size());
        Block& block = blocks_.back();
        std::uninitialized_copy(inputs.begin(), inputs.end(), block.values + block.used);
        block.used += inputs.size();
        counts_.push_back(static_cast<std::uint32_t>(inputs.size()));
    }

    /// Each event's arguments as a row, in the order they came.
    std::vector<kxArray> take() {
        WebEventLog taken = std::exchange(*this, {});
        std::vector<kxArray> events;
        events.reserve(taken.counts_.size());
        auto block = taken.blocks_.begin();
        std::size_t next = 0;
        for (const std::uint32_t count : taken.counts_) {
            if (count > 0 && next == block->used) {
                ++block;
                next = 0;
            }
            kxArray* first = block->values + next;
            events.push_back(
                kxCreateCellMatrix(1, count, {std::make_move_iterator(first), std::make_move_iterator(first + count)}));
            next += count;
        }
        return events;
    }

private:
    /// Room for `size` values, of which the first `used` are made.
    struct Block {
        explicit Block(std::size_t size)
            : values(static_cast<kxArray*>(::operator new(size * sizeof(kxArray)))), size(size) {}
        Block(Block&& other) noexcept
            : values(std::exchange(other.values, nullptr)), size(other.size), used(std::exchange(other.used, 0)) {}
        Block& operator=(Block&&) = delete;
        ~Block() {
            std::destroy_n(values, used);
            ::operator delete(values);
        }

        kxArray* values;
        std::size_t size;
        std::size_t used = 0;
    };

    void addBlock(std::size_t least) {
        constexpr std::size_t kBlock = 4096;
        blocks_.emplace_back(std::max(kBlock, least));
    }

    std::vector<Block> blocks_;
    std::deque<std::uint32_t> counts_;
};

struct State {
    State();
    tessal::HostFunction define(std::string name, tessal::HostFunction function);
    /// Null when no function has the name.
    SharedFunction find(std::string_view name);

    /// Shared, so that a function may be replaced while it runs.
    tessal::NameMap<SharedFunction> functions;
    /// The function that was found last, and its name. Calls come in runs of one function, such as the handler
    /// of every event of an undo, and comparing the name costs less than hashing it. Any definition forgets it.
    std::string lastName;
    SharedFunction lastFound;
    Compiler compiler;
    WebEventLog webEvents;
};

State& state() {
    static auto& instance = *new State;
    return instance;
}

/// Turns calls that nest without end into an error before they overflow the stack.
class NestedCall {
public:
    NestedCall() {
        constexpr int kMaxDepth = 256;
        if (depth_ == kMaxDepth) host::fail(host::RecursionLimit(kMaxDepth));
        ++depth_;
    }
    ~NestedCall() { --depth_; }
    NestedCall(const NestedCall&) = delete;
    NestedCall& operator=(const NestedCall&) = delete;

private:
    static inline int depth_ = 0;
};

/// A handle from "str2func": a function's name, or code that is compiled when it is first called.
class TextCallable final : public kxCallable {
public:
    explicit TextCallable(std::u16string text) : text_(std::move(text)) {}

    Outputs call(int nlhs, Inputs inputs) const override {
        if (!text_.starts_with(u'@') || !state().compiler) return inCallFcn(fl::i18n::to_string(text_), nlhs, inputs);
        if (!compiled_) compiled_ = state().compiler(text_);
        return compiled_->callable().call(nlhs, inputs);
    }

    std::u16string getText() const override { return text_; }

private:
    std::u16string text_;
    mutable std::optional<kxArray> compiled_;
};

void checkInputCount(const char* name, Inputs inputs, std::size_t least, std::size_t most) {
    if (inputs.size() < least) host::fail(host::NotEnoughInputs(name));
    if (inputs.size() > most) host::fail(host::TooManyInputs(name, inputs.size()));
}

Outputs feval(int nlhs, Inputs inputs) {
    checkInputCount("feval", inputs, 1, inputs.size());
    if (kxIsChar(inputs[0])) return inCallFcn(fl::i18n::to_string(inputs[0].text()), nlhs, inputs.subspan(1));
    return inputs[0].callable().call(nlhs, inputs.subspan(1));
}

Outputs str2func(int /*nlhs*/, Inputs inputs) {
    checkInputCount("str2func", inputs, 1, 1);
    return {kxCreateFunctionHandle(std::make_shared<TextCallable>(inputs[0].text()))};
}

Outputs func2str(int /*nlhs*/, Inputs inputs) {
    checkInputCount("func2str", inputs, 1, 1);
    return {kxCreateString(inputs[0].callable().getText())};
}

Outputs cell2table(int /*nlhs*/, Inputs inputs) {
    checkInputCount("cell2table", inputs, 3, 3);
    if (!fl::i18n::equalsIgnoringCase(inputs[1].text(), u"VariableNames")) {
        host::fail(host::InvalidEnumerationValue(inputs[1].text(), "'VariableNames'", "a valid choice"));
    }
    return {kxCreateTable(inputs[0], host::toTextList(inputs[2]))};
}

Outputs table2cell(int /*nlhs*/, Inputs inputs) {
    checkInputCount("table2cell", inputs, 1, 1);
    return {inputs[0].tableCells()};
}

Outputs tempname(int /*nlhs*/, Inputs inputs) {
    checkInputCount("tempname", inputs, 0, 0);
    std::random_device entropy;
    const std::uint64_t number = std::uniform_int_distribution<std::uint64_t>()(entropy);
    std::error_code noTemporaryFolder;
    const auto path = std::filesystem::temp_directory_path(noTemporaryFolder) / ("tp" + std::to_string(number));
    return {kxCreateString(path.string())};
}

Outputs recordWebEvent(int /*nlhs*/, Inputs inputs) {
    state().webEvents.record(inputs);
    return {};
}

State::State() {
    define("feval", feval);
    define("str2func", str2func);
    define("func2str", func2str);
    define("cell2table", cell2table);
    define("table2cell", table2cell);
    define("qelgate", [](int nlhs, Inputs /*inputs*/) { return Outputs(nlhs); });
    define("tempname", tempname);
    define("Velorin.function.internal.DoseHelper.getDoseTable", host::getDoseTable);
    define("Velorin.function.internal.DoseHelper.setDoseTable", host::setDoseTable);
    define("Velorin.web.eventhandler", recordWebEvent);
}

tessal::HostFunction State::define(std::string name, tessal::HostFunction function) {
    lastFound.reset();
    const auto previous = functions.extract(name);
    if (function) {
        for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1)) {
            kcos::omGetGlobalPackage(name.substr(0, dot));
        }
        functions.emplace(std::move(name), std::make_shared<const tessal::HostFunction>(std::move(function)));
    }
    return previous ? *previous.mapped() : nullptr;
}

SharedFunction State::find(std::string_view name) {
    if (lastFound && name == lastName) return lastFound;
    const auto found = functions.find(name);
    if (found == functions.end()) return nullptr;
    lastName = name;
    lastFound = found->second;
    return lastFound;
}

/// The overloads of a package function or of a static method, by qualified name.
std::span<const kcos::COSMethodInfo* const> findQualifiedFunction(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    if (const kcos::COSClass* cls = kcos::COSClass::findClass(name.substr(0, dot))) {
        const auto methods = cls->findMethods(name.substr(dot + 1));
        if (std::ranges::any_of(methods, &kcos::COSMethodInfo::isStatic)) return methods;
    }
    return kcos::COSPackage::findFunctions(name);
}

/// Whether `name` could name a method: a qualified name, such as a package function's, never does.
bool canBeMethodName(std::string_view name) { return name.find('.') == std::string_view::npos; }

bool hasInstanceMethod(const kcos::COSClass& cls, std::string_view name) {
    return std::ranges::any_of(cls.findMethods(name),
                               [](const kcos::COSMethodInfo* method) { return !method->isStatic(); });
}

/// The classes of the package of `cls` that bring a method `name`, subclasses that inherit it left out, as
/// "A, B or C"; empty when there are none.
std::string classesWithMethod(const kcos::COSClass& cls, std::string_view name) {
    const std::string_view qualified = cls.getName();
    const std::size_t dot = qualified.rfind('.');
    const kcos::COSPackage* package =
        dot == std::string_view::npos ? nullptr : kcos::COSPackage::findPackage(qualified.substr(0, dot));
    std::vector<std::string_view> names;
    for (const kcos::COSClass* other : package ? package->getClasses() : std::span<const kcos::COSClass* const>()) {
        if (!hasInstanceMethod(*other, name)) continue;
        const auto inherits = [&](const kcos::COSClass* base) { return hasInstanceMethod(*base, name); };
        if (!std::ranges::any_of(other->getSuperclasses(), inherits)) names.push_back(other->getName());
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

/// The functions that the library calls by name and that this host leaves out, each with the method that calls it:
/// the user typed the method's name, never the function's.
constexpr std::pair<std::string_view, std::string_view> kLeftOut[] = {
    {"Velorin.export.Model.export", "export"},
    {"Velorin.internal.Equations.genEquations", "getequations"},
    {"Velorin.function.Zarnquell.createZarnquell", "createZarnquell"},
};

/// No function of that name, and no method of any object given: where the name is a method of other classes,
/// the object is the mistake, and those classes are the remedy.
[[noreturn]] void failUndefined(std::string_view name, Inputs inputs) {
    const auto leftOut = std::ranges::find(kLeftOut, name, &std::pair<std::string_view, std::string_view>::first);
    if (leftOut != std::end(kLeftOut)) kxErrMsgId("Tessal:UndefinedFunction", host::NotInThisHost(leftOut->second));
    const auto object = std::ranges::find_if(inputs, [](const kxArray& input) { return omIsKCOS(input); });
    if (object != inputs.end() && canBeMethodName(name)) {
        const kcos::COSClass& cls = object->objectClass();
        if (const std::string others = classesWithMethod(cls, name); !others.empty()) {
            host::fail(host::MethodOfOtherClasses(cls.getName(), name, others));
        }
    }
    host::fail(host::UndefinedFunction(name));
}

Outputs dispatch(std::string_view name, int nlhs, Inputs inputs, bool dropsResults) {
    host::Call call{name, {}, nlhs, inputs, COSGetPublicClient()};
    call.dropsResults = dropsResults;
    for (const kxArray& input : canBeMethodName(name) ? inputs : Inputs()) {
        if (!omIsKCOS(input)) continue;
        call.candidates = input.objectClass().findMethods(name);
        if (!call.candidates.empty()) return host::callBestOverload(call);
    }
    if (const SharedFunction function = state().find(name)) return (*function)(nlhs, inputs);
    if (const kcos::COSClass* cls = kcos::COSClass::findClass(name)) {
        if (nlhs > 1) host::fail(host::TooManyOutputs(name, nlhs));
        return {omConstructObjectWithClient(*cls, inputs)};
    }
    call.candidates = findQualifiedFunction(name);
    if (call.candidates.empty()) failUndefined(name, inputs);
    return host::callBestOverload(call);
}

}  // namespace

std::vector<kxArray> inCallFcn(std::string_view name, int nlhs, std::span<const kxArray> inputs) {
    const NestedCall nested;
    Outputs outputs = dispatch(name, nlhs, inputs, /*dropsResults=*/false);
    if (std::ssize(outputs) < nlhs) host::fail(host::TooManyOutputs(name, nlhs));
    return outputs;
}

void inCallFcnDroppingResults(std::string_view name, std::span<const kxArray> inputs) {
    const NestedCall nested;
    dispatch(name, 0, inputs, /*dropsResults=*/true);
}

std::vector<kxArray> inCallFcn(std::string_view name, int nlhs, std::initializer_list<kxArray> inputs) {
    return inCallFcn(name, nlhs, Inputs(inputs.begin(), inputs.size()));
}

namespace tessal {

HostFunction defineFunction(std::string name, HostFunction function) {
    return state().define(std::move(name), std::move(function));
}

bool isCallable(std::string_view name) {
    return state().functions.contains(name) || kcos::COSClass::findClass(name) || !findQualifiedFunction(name).empty();
}

bool isMethodOfNeighbours(const kcos::COSClass& cls, std::string_view name) {
    return !classesWithMethod(cls, name).empty();
}

bool isPackageOrClass(std::string_view name) {
    state();  // The host's own functions bring their packages with them.
    return kcos::COSPackage::findPackage(name) || kcos::COSClass::findClass(name);
}

void setFunctionCompiler(Compiler compiler) { state().compiler = std::move(compiler); }

kxArray takeWebEvents() {
    std::vector<kxArray> events = state().webEvents.take();
    const std::size_t count = events.size();
    return kxCreateCellMatrix(count == 0 ? 0 : 1, count, std::move(events));
}

}  // namespace tessal
