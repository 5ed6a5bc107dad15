#include "stress/Trial.h"

#include <algorithm>

#include "binding/types/ObjectArrays.h"
#include "host/Functions.h"
#include "model/Model.h"

namespace stress {
namespace {

using Kind = Action::Kind;
using Likeness = Snapshot::Likeness;

/// Restoring a dose, a variant or a configuration set asks for the focus, which deleting it did not.
constexpr int kFocusClosures = 1;

void expectNone(const std::string& difference, const char* promise) {
    if (!difference.empty()) throw Failure(promise, difference);
}

void expectAtMost(double closures, double before) {
    if (closures <= before) return;
    throw Failure("a step does not grow by being replayed",
                  std::to_string(int(closures)) + " closures instead of " + std::to_string(int(before)));
}

void rebuildSymbolTable(const kxArray& model) { qelcos::fromKxArray<qelcos::Model&>(model).rebuildSymbolTable(); }

bool removesModifier(const std::string& statement) {
    return statement.find("removedose") != statement.npos || statement.find("removevariant") != statement.npos;
}

}  // namespace

Trial::Trial(bool sendEvents)
    : sendEvents_(sendEvents), interpreter_("trial", tessal::command::Interpreter::OnError::Stop, diagnostics_) {
    tessal::defineFunction("watch", [this](int, std::span<const kxArray> models) {
        model_ = models[0];
        other_ = models[1];
        return std::vector<kxArray>();
    });
    run("again = @(x) Velorin.internal.deserialize(Velorin.internal.serialize(x))");
    run("from = @(parent, home) struct('parentName', parent, 'defaultCompartmentName', home, 'tokens', {}, 'uuids', "
        "{})");
    run("m = Velorin.Model('m'); o = Velorin.Model('o'); m.Parent.SendJSEvents = true");
    startHistory();
}

Trial::~Trial() {
    interpreter_.runLine("t = []; delete(m); delete(o);");
    tessal::defineFunction("watch", {});
}

void Trial::startHistory() {
    run(std::string("Velorin.Transaction.addstack(m); m.SendEvents = ") + (sendEvents_ ? "true" : "false"));
    interpreter_.runLine("watch(m, o);");
    stages_ = {{look(model_)}};
    present_ = 0;
}

void Trial::perform(const Action& action) {
    switch (action.kind) {
    case Kind::Undo: return undo();
    case Kind::Redo: return redo();
    case Kind::Copy: return replaceOther("copyobj(m)", Likeness::Copy);
    case Kind::Load: return replaceOther("again(m)", Likeness::Loaded);
    case Kind::Swap: run("Velorin.Transaction.removestack(m); x = m; m = o; o = x"); return startHistory();
    default: return edit(action);
    }
}

void Trial::finish() {
    while (present_ > 0) undo();
    while (present_ + 1 < stages_.size()) redo();
    const Snapshot before = look(model_);
    rebuildSymbolTable(model_);
    expectNone(before.differenceFrom(look(model_), Likeness::Same), "the symbol table equals a rebuilt one");
}

bool Trial::attempt(const std::string& statement) {
    script_.append(statement).append(";\n");
    diagnostics_.str({});
    const bool accepted = interpreter_.runLine(statement + ';');
    tessal::takeWebEvents();
    if (diagnostics_.view().find("InternalError]") != std::string_view::npos) {
        throw Failure("no statement meets an internal error", diagnostics_.str());
    }
    return accepted;
}

void Trial::run(const std::string& statement) {
    if (!attempt(statement)) throw Failure(statement + " succeeds", diagnostics_.str());
}

bool Trial::attemptEdit(const std::string& statement) {
    const bool accepted = attempt(statement);
    ++(accepted ? counts_.accepted : counts_.refused);
    if (!accepted) script_.insert(script_.size() - 1, "  % refused");
    return accepted;
}

void Trial::edit(const Action& action) {
    const bool inTransaction = action.kind != Kind::Edit;
    bool stands = action.kind == Kind::Group;
    if (inTransaction) run("t = Velorin.Transaction.create(m)");
    for (const std::string& statement : action.edits) {
        const auto before = removesModifier(statement) ? std::optional(look(model_)) : std::nullopt;
        const bool accepted = attemptEdit(statement);
        if (before) noteRemovals(*before);
        if (!inTransaction) stands = accepted;
    }
    if (inTransaction) run(stands ? "commit(t); t = []" : "t = []");

    if (!stands) return expectPresentStage("a refused edit changes nothing");
    if (ask("Velorin.Transaction.getUndoRedoStackSize")[0] == double(present_)) {
        return expectPresentStage("every change can be undone");
    }
    stages_.erase(stages_.begin() + std::ptrdiff_t(++present_), stages_.end());
    stages_.push_back({look(model_), ask("Velorin.Transaction.getUndoRedoFrameSize")[0] + kFocusClosures});
    expectHistory("an edit is one step");
}

void Trial::noteRemovals(const Snapshot& before) {
    const Snapshot after = look(model_);
    for (const Snapshot::Modifier& modifier : before.modifiers) {
        if (std::ranges::count(after.modifiers, modifier.identity, &Snapshot::Modifier::identity) == 0) {
            removedModifiers_.insert(modifier.identity);
        }
    }
}

void Trial::undo() {
    if (present_ == 0) return;
    ++counts_.replays;
    run("Velorin.Transaction.undo(m)");
    Stage& undone = stages_[present_--];
    expectPresentStage("undo gives back the earlier content");
    const double closures = ask("Velorin.Transaction.getUndoRedoFrameSize")[1];
    expectAtMost(closures, undone.redoClosures.value_or(closures));
    undone.redoClosures = closures;
}

void Trial::redo() {
    if (present_ + 1 == stages_.size()) return;
    ++counts_.replays;
    run("Velorin.Transaction.redo(m)");
    ++present_;
    expectPresentStage("redo gives back the later content");
    expectAtMost(ask("Velorin.Transaction.getUndoRedoFrameSize")[0], stages_[present_].undoClosures);
}

void Trial::replaceOther(const char* expression, Likeness likeness) {
    ++counts_.copies;
    run(std::string("delete(o); o = ") + expression);
    interpreter_.runLine("watch(m, o);");
    const Snapshot source = look(model_);
    expectNone(look(other_).differenceFrom(source, likeness), "a copy has the content of its source");

    // Rebuilding the copy's table leaves any damage to the model's own for later actions to trip over.
    rebuildSymbolTable(other_);
    expectNone(source.differenceFrom(look(other_), likeness), "the symbol table equals a rebuilt one");
    expectNone(source.differenceFrom(stages_[present_].content, Likeness::Same, removedModifiers_),
               "copying changes nothing");
    expectHistory("copying changes nothing");
}

Snapshot Trial::look(const kxArray& model) const try { return Snapshot(model); } catch (const std::exception& error) {
    throw Failure("the model can be read", error.what());
}

void Trial::expectPresentStage(const char* promise) const {
    expectNone(look(model_).differenceFrom(stages_[present_].content, Likeness::Same, removedModifiers_), promise);
    expectHistory(promise);
}

void Trial::expectHistory(const char* promise) const {
    const std::array expected{double(present_), double(stages_.size() - 1 - present_)};
    if (ask("Velorin.Transaction.getUndoRedoStackSize") != expected) throw Failure(promise, "the history differs");
}

std::array<double, 2> Trial::ask(const char* query) const {
    const auto answers = inCallFcn(query, 2, {model_});
    return {kxGetScalar(answers[0]), kxGetScalar(answers[1])};
}

}  // namespace stress
