/*
 * Evaluates syntax trees against a table of variables and carries out assignments to them.
 * `evaluate` hands a node to the `evaluateNode` overload for its type, which comes back to
 * `evaluate` for the parts inside it. A chain has its suffixes evaluated into steps first; reading
 * or writing then starts from an operand, a variable or a call by name. A lambda becomes a
 * `Closure` with a `Scope` of its own, so calling a handle leads into `evaluate` again, and
 * `EvaluationLevel` counts through all of this.
 */
#include "tessal/Scope.h"

#include <algorithm>

#include "host/Functions.h"
#include "host/Text.h"
#include "tessal/Arrays.h"
#include "tessal/CommandMessages.h"
#include "tessal/Operators.h"

namespace tessal::command {
namespace {

/// Counts the expressions being evaluated, across the calls of handles and listeners, to bound the stack.
class EvaluationLevel {
public:
    // The check comes before the increment because a constructor that throws gets no destructor
    // call, so the count stays balanced. With the limit at 512, the 513th nested level fails.
    EvaluationLevel() {
        if (depth_ == kLimit) fail(msg::RecursionTooDeep());
        ++depth_;
    }
    ~EvaluationLevel() { --depth_; }
    // A copy would lower the count a second time for a single increment.
    EvaluationLevel(const EvaluationLevel&) = delete;
    EvaluationLevel& operator=(const EvaluationLevel&) = delete;

private:
    static constexpr int kLimit = 2 * kMaxNesting;
    static inline int depth_ = 0;
};

/// A lambda with the variables that it captured.
class Closure final : public kxCallable {
public:
    Closure(std::shared_ptr<const Lambda> lambda, Scope captured, std::vector<std::u16string> capturedNames)
        : lambda_(std::move(lambda)), captured_(std::move(captured)), capturedNames_(std::move(capturedNames)) {}

    Values call(int nlhs, std::span<const kxArray> inputs) const override {
        // The call may delete the object that holds this closure.
        const std::shared_ptr<const Lambda> lambda = lambda_;
        const auto& parameters = lambda->parameters;
        if (inputs.size() != parameters.size()) {
            fail(msg::WrongInputCount(lambda->text, parameters.size(), inputs.size()));
        }
        // Each call works on a copy, so its parameters never reach `captured_` or a later call.
        // The copy also keeps the captured values available if this closure is deleted during the
        // call.
        Scope scope = captured_;
        for (std::size_t i = 0; i < inputs.size(); ++i) scope.define(parameters[i], inputs[i]);
        return scope.evaluate(lambda->body, nlhs);
    }

    std::u16string getText() const override { return fl::i18n::to_ustring(lambda_->text); }

    std::vector<std::u16string> getCapturedNames() const override { return capturedNames_; }

private:
    std::shared_ptr<const Lambda> lambda_;
    Scope captured_;
    std::vector<std::u16string> capturedNames_;
};

}  // namespace

void Scope::define(const std::string& name, kxArray value) { variables_[name] = std::move(value); }

// The pointer leads into the map. It survives the definition of other variables, but assigning to
// this one changes the value behind it.
const kxArray* Scope::find(const std::string& name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : &found->second;
}

Values Scope::evaluate(const Expression& expression, int nlhs) const {
    const EvaluationLevel level;
    // Constants, literals, operations and lambdas ignore `nlhs` and give one value, so the count
    // is checked afterwards for all node types alike.
    Values values = std::visit([&](const auto& node) { return evaluateNode(node, nlhs); }, expression.node);
    requireValues(values, nlhs);
    return values;
}

void Scope::run(const Expression& expression) const {
    const auto* chain = std::get_if<Chain>(&expression.node);
    if (!chain) return static_cast<void>(evaluate(expression, 0));
    // `evaluateChain` is called directly to pass `Results::Dropped`, which bypasses the level that
    // `evaluate` would have taken.
    const EvaluationLevel level;
    evaluateChain(*chain, 0, Results::Dropped);
}

void Scope::assign(const Chain& target, const kxArray& value) {
    const StepList allSteps = evaluateSteps(target);
    Steps steps(allSteps.data(), allSteps.size());
    // A variable takes precedence over a function of the same name and is changed in place.
    if (const auto variable = variables_.find(target.name); variable != variables_.end()) {
        writeChain(variable->second, steps, value);
        return;
    }
    // A single suffix never counts as a call: `f(1) = 2` creates a variable `f` even where `f` is
    // callable, while `f(1).x = 2` calls `f` and writes into its result. The size test also guards
    // `steps[0]`.
    const bool startsWithCall =
        steps.size() > 1 && (isCallable(target.name) || isPackageOrClass(target.name) ||
                             (steps[0].kind == SuffixKind::Parentheses && !isNewPart({}, steps[0])));
    if (startsWithCall) {
        kxArray result = firstValue(callByName(target.name, steps, 1));
        writeThroughResult(std::move(result), steps, value);
        return;
    }
    // The new value is built apart and defined last, so a write that fails leaves no half-made
    // variable behind.
    kxArray created;
    writeChain(created, steps, value);
    define(target.name, std::move(created));
}

// A bare name that is no variable gives null, as it must be evaluated as a call. The pointer is
// good only while the expression or the variable lives.
const kxArray* Scope::findPlainValue(const Expression& expression) const {
    if (const auto* constant = std::get_if<kxArray>(&expression.node)) return constant;
    const auto* chain = std::get_if<Chain>(&expression.node);
    return chain && !chain->operand && chain->suffixes.empty() ? find(chain->name) : nullptr;
}

Values Scope::evaluateEach(std::span<const Expression> expressions) const {
    Values values;
    evaluateInto(expressions, values);
    return values;
}

template <class List>
void Scope::evaluateInto(std::span<const Expression> expressions, List& values) const {
    values.reserve(expressions.size());
    for (const Expression& expression : expressions) {
        // A constant or a variable, as most arguments are, is its own value: spare it a list of values.
        if (const kxArray* value = findPlainValue(expression)) {
            // The level is taken here too, so that the shortcut fails at the same depth as
            // `evaluate` would.
            const EvaluationLevel level;
            values.push_back(*value);
        } else {
            // Each expression adds exactly one value, however many its call returns, so the values
            // match the expressions by position.
            values.push_back(firstValue(evaluate(expression, 1)));
        }
    }
}

// Evaluates the arguments of all suffixes, left to right, before any suffix is applied: in
// `f(g(1)).x(h(2))`, `g` and `h` run before `f`.
Scope::StepList Scope::evaluateSteps(const Chain& chain) const {
    StepList steps;
    steps.reserve(chain.suffixes.size());
    for (const Suffix& suffix : chain.suffixes) {
        // Made in place, as moving a step moves the arguments that it holds.
        Step& step = steps.emplace_back();
        step.kind = suffix.kind;
        step.member = suffix.member;
        evaluateInto(suffix.arguments, step.values);
    }
    return steps;
}

Values Scope::evaluateNode(const kxArray& constant, int /*nlhs*/) const { return {constant}; }

Values Scope::evaluateChain(const Chain& chain, int nlhs, Results results) const {
    const StepList allSteps = evaluateSteps(chain);
    Steps steps(allSteps.data(), allSteps.size());
    if (chain.operand) return readChain(firstValue(evaluate(*chain.operand, 1)), steps, nlhs, results);
    if (const kxArray* variable = find(chain.name)) return readChain(*variable, steps, nlhs, results);
    Values given = callByName(chain.name, steps, nlhs, results);
    // Not a conditional expression, which would copy the results rather than move them.
    if (steps.empty()) return given;
    // Steps that remain after the call apply to its first value only.
    return readChain(firstValue(std::move(given)), steps, nlhs, results);
}

Values Scope::evaluateNode(const ArrayLiteral& literal, int /*nlhs*/) const {
    // `{}` is a 0-by-0 cell array, and `[]` a default array.
    if (literal.rows.empty()) return {literal.isCell ? kxCreateCellMatrix(0, 0) : kxArray()};
    Values rows;
    for (const auto& row : literal.rows) {
        // Each row is built across and the rows are then stacked: `[1, 2; 3, 4]` joins 1, 2 and 3,
        // 4 into two rows. In braces a row is a 1-by-n cell array with one cell per element, so
        // the elements themselves are not joined.
        rows.push_back(literal.isCell ? kxCreateCellMatrix(1, row.size(), evaluateEach(row))
                                      : concatenate(evaluateEach(row), Direction::Across));
    }
    return {concatenate(std::move(rows), Direction::Down)};
}

Values Scope::evaluateNode(const Operation& operation, int /*nlhs*/) const {
    return {applyOperator(operation.op, evaluateEach(operation.operands))};
}

// Captures values when the handle is made, so giving a variable a new value later does not reach
// the closure. `namesUsed` also holds the names used by lambdas nested in the body, which lets
// those capture in turn when the body runs.
Values Scope::evaluateNode(const std::shared_ptr<const Lambda>& lambda, int /*nlhs*/) const {
    Scope captured;
    for (const std::string& name : lambda->namesUsed) {
        // A name without a variable is skipped; when the body runs, it is looked up again and then
        // called by name.
        if (const kxArray* value = find(name)) captured.define(name, *value);
    }
    // A variable that a parameter hides must not be kept alive.
    for (const std::string& parameter : lambda->parameters) captured.variables_.erase(parameter);
    std::vector<std::u16string> names;
    for (const auto& [name, value] : captured.variables_) names.push_back(fl::i18n::to_ustring(name));
    // The map has no defined order; sorting makes the list of names repeatable.
    std::ranges::sort(names);
    return {kxCreateFunctionHandle(std::make_shared<Closure>(lambda, std::move(captured), std::move(names)))};
}

}  // namespace tessal::command
