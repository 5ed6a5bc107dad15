#include "stress/Trial.h"

#include <algorithm>
#include <regex>

#include "binding/types/ObjectArrays.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"
#include "library/Root.h"
#include "model/Model.h"
#include "reactions/AbstractKineticLaw.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"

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

/// What a statement writes on purpose: an expression, an equation, a kinetic law's names or the law itself (a
/// copied law too), a dose's names or a variant's rows. What its components then mean is the user's choice.
bool rewritesOnPurpose(const std::string& statement) {
    static const std::regex writes(
        R"(\.(Reaction|ReactionRate|Stoichiometry|Reversible|Rule|RuleType|Trigger|EventFcns|Expression|)"
        R"(KineticLawName|ParameterVariableNames|SpeciesVariableNames|TargetName|Amount|Rate|Interval|Time|)"
        R"(LagParameterName|DurationParameterName|Content) = |)"
        R"(^(add|rm)(reactant|product)\(|^(addkineticlaw|setparameter|setspecies|setTable|addcontent|rmcontent|delete)\(|)"
        R"(^set\([mo]\.|^copyobj\([^,]*KineticLaw)");
    return std::regex_search(statement, writes);
}

/// A kinetic law's copy writes the rate of the reaction that it goes to, and leaves its original alone.
bool copiesLaw(const std::string& statement) {
    static const std::regex law(R"(^copyobj\([^,]*KineticLaw)");
    return std::regex_search(statement, law);
}

/// Whether a statement copies or pastes components into a model.
bool copies(const std::string& statement) {
    return statement.starts_with("copyobj(") || statement.starts_with("Velorin.internal.paste(");
}

/// The arguments of the call that `statement` is, as written.
std::vector<std::string> argumentsOf(const std::string& statement) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    bool quoted = false;
    for (const char c : statement.substr(statement.find('(') + 1)) {
        quoted = quoted != (c == '\'');
        if (!quoted) depth += (c == '(' || c == '[' || c == '{') - (c == ')' || c == ']' || c == '}');
        if (depth < 0) break;
        if (depth == 0 && !quoted && c == ',') {
            arguments.emplace_back();
        } else if (!(arguments.back().empty() && c == ' ')) {
            arguments.back() += c;
        }
    }
    return arguments;
}

/// Setting a name, unlike `rename`, leaves every text that uses the old name as it is, so that its meaning may
/// change.
bool changesNameOnly(const std::string& statement) {
    static const std::regex setsName(R"(\.Name = |^set\(.*'Name')");
    return std::regex_search(statement, setsName);
}

/// Whether a component that is new answers to the name and outranks what it meant.
bool isOutranked(const std::string& word, const Snapshot::Known& meant, const Snapshot& before, const Snapshot& after) {
    const bool bracketed = word.size() > 2 && word.front() == '[' && word.back() == ']';
    const std::string name = bracketed ? word.substr(1, word.size() - 2) : word;
    return std::ranges::any_of(after.components, [&](const auto& entry) {
        const auto& [object, component] = entry;
        return component.rank < meant.rank && (component.name == name || component.qualifiedName == word) &&
               !before.held(object, after);
    });
}

/// The reaction and its kinetic law, written as one: the law gives the reaction its rate. Objects are known by
/// their `ModelComponent`, as the snapshot knows them.
void addWithPartner(const qelcos::ZBCOSAPI* object, std::set<const void*>& objects) {
    const auto* component = dynamic_cast<const qelcos::ModelComponent*>(object);
    objects.insert(component);
    if (const auto* law = dynamic_cast<const qelcos::KineticLaw*>(component)) {
        objects.insert(static_cast<const qelcos::ModelComponent*>(law->getReaction()));
    } else if (const auto* reaction = dynamic_cast<const qelcos::Reaction*>(component)) {
        objects.insert(static_cast<const qelcos::ModelComponent*>(reaction->getKineticLaw()));
    }
}

}  // namespace

Trial::Trial(bool sendEvents)
    : sendEvents_(sendEvents), interpreter_("trial", tessal::command::Interpreter::OnError::Stop, diagnostics_) {
    tessal::defineFunction("watch", [this](int, std::span<const kxArray> models) {
        model_ = models[0];
        other_ = models[1];
        userLibrary_ = models[2];
        return std::vector<kxArray>();
    });
    run("again = @(x) Velorin.internal.deserialize(Velorin.internal.serialize(x))");
    run("from = @(parent, home) struct('parentName', parent, 'defaultCompartmentName', home, 'tokens', {}, 'uuids', "
        "{})");
    run("m = Velorin.Model('m'); o = Velorin.Model('o'); m.Parent.SendJSEvents = true");
    run("root = Velorin.Root.getroot(); u = root.UserDefinedLibrary");
    startHistory();
}

Trial::~Trial() {
    interpreter_.runLine("t = []; h = []; x = []; y = []; delete(m); delete(o);");
    tessal::defineFunction("watch", {});
    // The library outlives the models: the next trial starts from the built-in laws alone, as its script does.
    qelcos::Root& root = *qelcos::Root::getInstance();
    const auto& laws = root.getUserLibrary()->getAbstractKineticLaws();
    for (qelcos::AbstractKineticLaw* law : std::vector(laws.begin(), laws.end())) root.removeObject(*law);
}

void Trial::startHistory() {
    run(std::string("Velorin.Transaction.addstack(m); m.SendEvents = ") + (sendEvents_ ? "true" : "false"));
    interpreter_.runLine("watch(m, o, u);");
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
    if (accepted) return true;
    script_.insert(script_.size() - 1, "  % refused");
    // What it warned of on the way was taken back with it, unless it kept the pairs of a set before the one that
    // failed. A load of what it pastes warns of the stored data by itself.
    const std::string_view said = diagnostics_.view();
    const bool keptPart = said.find("The pairs before it were set") != std::string_view::npos;
    if (!keptPart && statement.find("again(") == std::string::npos &&
        said.find("warning: ") != std::string_view::npos) {
        throw Failure("a refused edit prints its error alone", diagnostics_.str());
    }
    return false;
}

void Trial::edit(const Action& action) {
    const bool inTransaction = action.kind != Kind::Edit;
    bool stands = action.kind == Kind::Group;
    // Not the present stage: an undo may have given back a copy in place of an object, at another address.
    const Snapshot before = look(model_), otherBefore = look(other_);
    std::set<const void*> rewritten;
    bool knowsRewritten = true;
    const std::optional<Crossing> crossing = findCrossing(action, before, otherBefore);
    if (inTransaction) run("t = Velorin.Transaction.create(m)");
    bool keepsCalls = true;
    for (const std::string& statement : action.edits) {
        const auto before = removesModifier(statement) ? std::optional(look(model_)) : std::nullopt;
        // Statements of the fixed trials name their components by variables, which are not followed. Nor is a
        // setting of a name followed.
        knowsRewritten = noteRewritten(statement, rewritten) && knowsRewritten;
        keepsCalls = keepsCalls && copies(statement);
        const bool accepted = attemptEdit(statement);
        if (before) noteRemovals(*before);
        if (accepted && statement.starts_with("h = ")) handleIsLibraryLaw_ = statement.starts_with("h = u.");
        if (!inTransaction) stands = accepted;
    }
    if (inTransaction) run(stands ? "commit(t); t = []" : "t = []");

    if (!stands) return expectPresentStage("a refused edit changes nothing");
    // An edit of the other model alone leaves this one's history as it was.
    if (ask("Velorin.Transaction.getUndoRedoStackSize")[0] == double(present_)) {
        expectPresentStage("every change can be undone");
    } else {
        stages_.erase(stages_.begin() + std::ptrdiff_t(++present_), stages_.end());
        stages_.push_back({look(model_), ask("Velorin.Transaction.getUndoRedoFrameSize")[0] + kFocusClosures});
        expectHistory("an edit is one step");
    }
    if (!knowsRewritten) return;
    expectMeaningsKept(before, otherBefore, rewritten, keepsCalls);
    // A paste places the species of a reaction by the names that it is given, not by the original's.
    if (crossing && crossing->withinModel && !crossing->pasted) return expectCopyMeansAsOriginal(*crossing);
    if (crossing) expectCopyMeanings(*crossing, crossing->intoOther ? otherBefore : before);
}

std::optional<Trial::Crossing> Trial::findCrossing(const Action& action, const Snapshot& before,
                                                   const Snapshot& otherBefore) const {
    if (action.kind != Kind::Edit || !copies(action.edits.front())) return std::nullopt;
    static const std::regex holder(
        R"([mo]\.(Reactions|Rules|Events|Observables|Doses|Variants)\(\d+\)(\.KineticLaw\(1\))?(?!\.))");
    const std::vector<std::string> arguments = argumentsOf(action.edits.front());
    const bool pasted = action.edits.front().starts_with("Velorin.");
    std::smatch found;
    if (arguments.size() < 2 || !std::regex_search(arguments[0], found, holder)) return std::nullopt;
    // What is pasted comes first; the holder of a copy is all that it copies.
    const auto prefix = found.prefix().str();
    if (pasted ? prefix.find_first_of("mo") != prefix.npos : found.str() != arguments[0]) return std::nullopt;
    const auto* original = dynamic_cast<const qelcos::ModelComponent*>(objectAt(found.str()));
    const Snapshot& source = found.str().front() == 'm' ? before : otherBefore;
    const auto user = source.users.find(original);
    if (user == source.users.end()) return std::nullopt;
    const char target = arguments[1].front();
    std::set<const void*> pastedObjects;
    static const std::regex component(R"([mo](\.[A-Za-z]+\(\d+\))+)");
    for (auto path = std::sregex_iterator(arguments[0].begin(), arguments[0].end(), component);
         pasted && path != std::sregex_iterator(); ++path) {
        std::vector<const qelcos::ZBCOSAPI*> pending{objectAt(path->str())};
        while (!pending.empty()) {
            const qelcos::ZBCOSAPI* object = pending.back();
            pending.pop_back();
            if (const auto* named = dynamic_cast<const qelcos::ModelComponent*>(object)) pastedObjects.insert(named);
            if (object) std::ranges::copy(object->getChildren().toVector(), std::back_inserter(pending));
        }
    }
    return Crossing{
        user->second, source, target == 'o', target == found.str().front(), pasted, std::move(pastedObjects)};
}

namespace {

/// The one holder of the original's kind that is new in the target, if there is only one.
const Snapshot::User* findCopy(const Snapshot::User& original, const Snapshot& targetBefore,
                               const Snapshot& targetAfter) {
    const auto kindOf = [](const std::string& label) { return label.substr(0, label.find('#')); };
    const Snapshot::User* copy = nullptr;
    for (const auto& [object, user] : targetAfter.users) {
        if (targetBefore.held(object, targetAfter) || kindOf(user.label) != kindOf(original.label)) continue;
        if (copy) return nullptr;
        copy = &user;
    }
    if (!copy || !original.parses || copy->uses.size() != original.uses.size()) return nullptr;
    return copy;
}

}  // namespace

// A holder copied within its model means by each name what its original means, but where the original named
// a parameter of its own law, which the copy brings along: the copy then names its own of that name. A parameter
// of another reaction's law it means as the original does, even where its own has one of that name.
void Trial::expectCopyMeansAsOriginal(const Crossing& crossing) const {
    const Snapshot after = look(crossing.intoOther ? other_ : model_);
    const Snapshot::User* copy = findCopy(crossing.original, crossing.source, after);
    if (!copy) return;
    const auto isOwnCopyOf = [&](const void* object, const Snapshot::Known& original) {
        const auto found = after.components.find(object);
        return copy->law && found != after.components.end() && found->second.law == copy->law &&
               found->second.name == original.name;
    };
    const auto labelOf = [](const Snapshot& snapshot, const void* object) {
        const auto known = snapshot.components.find(object);
        return known == snapshot.components.end() ? std::string("nothing") : known->second.label;
    };
    for (std::size_t i = 0; i < copy->uses.size(); ++i) {
        const void* meant = crossing.original.uses[i].meaning;
        const void* means = copy->uses[i].meaning;
        if (!meant) continue;
        const Snapshot::Known& original = crossing.source.components.at(meant);
        const bool ownOfCopy = original.law && original.law == crossing.original.law;
        if (ownOfCopy ? isOwnCopyOf(means, original) : means == meant) continue;
        throw Failure("a copy in its own model means what its original means",
                      copy->label + ": '" + copy->uses[i].word + "' means " + labelOf(after, means) + " instead of " +
                          (ownOfCopy ? "its own of that name, the copy of " : "") + original.label);
    }
}

// A holder copied into the other model, or pasted, brings along the components that it needs and that the target
// lacks, and its kinetic law's parameters. Each name that meant one of those means its copy: a component of that
// kind and qualified name, new in the target, or for a law's parameter, one of that name in the copy of its law,
// since its reaction may take another name there. What else the names mean there is the target's own matter: a
// parameter of another reaction's law comes along only where a paste brings that law too.
void Trial::expectCopyMeanings(const Crossing& crossing, const Snapshot& targetBefore) const {
    const Snapshot targetAfter = look(crossing.intoOther ? other_ : model_);
    const Snapshot::User* copy = findCopy(crossing.original, targetBefore, targetAfter);
    if (!copy) return;
    for (std::size_t i = 0; i < copy->uses.size(); ++i) {
        const void* meant = crossing.original.uses[i].meaning;
        if (!meant) continue;
        const Snapshot::Known& original = crossing.source.components.at(meant);
        const auto isCopyOfMeant = [&](const void* object) {
            const auto found = targetAfter.components.find(object);
            if (found == targetAfter.components.end() || targetBefore.held(object, targetAfter)) return false;
            const Snapshot::Known& component = found->second;
            if (component.rank != original.rank) return false;
            if (!original.law) return component.qualifiedName == original.qualifiedName;
            if (component.name != original.name) return false;
            // The original's own comes in the copy's law; one of a law that came in the paste beside it, in another.
            if (original.law == crossing.original.law) return component.law == copy->law;
            return crossing.pastedObjects.contains(meant) && component.law != copy->law;
        };
        const bool broughtAlong =
            std::ranges::any_of(targetAfter.components, [&](const auto& entry) { return isCopyOfMeant(entry.first); });
        const void* means = copy->uses[i].meaning;
        if (!broughtAlong || isCopyOfMeant(means)) continue;
        const auto found = targetAfter.components.find(means);
        throw Failure("a copy in another model means what its original meant",
                      copy->label + ": '" + copy->uses[i].word + "' means " +
                          (found == targetAfter.components.end() ? std::string("nothing") : found->second.label) +
                          " instead of the copy of " + original.label);
    }
}

bool Trial::editsLibrary(const std::string& statement) const {
    static const std::regex library(R"(^(u\.|addtolibrary\(|removefromlibrary\())");
    static const std::regex handle(R"(^(h\.|rename\(h,|delete\(h\)))");
    return std::regex_search(statement, library) || (handleIsLibraryLaw_ && std::regex_search(statement, handle));
}

const qelcos::ZBCOSAPI* Trial::objectAt(const std::string& path) const {
    static const std::regex step(R"(\.([A-Za-z]+)\((\d+)\))");
    kxArray value = path.front() == 'm' ? model_ : other_;
    for (auto part = std::sregex_iterator(path.begin(), path.end(), step); part != std::sregex_iterator(); ++part) {
        const std::size_t index = std::stoul((*part)[2]) - 1;
        value = omGetProperty(*value.objects().front(), (*part)[1].str());
        if (!omIsKCOS(value) || index >= value.size()) return nullptr;
        value = omCreateKCOSScalar(value.objects()[index]);
    }
    return qelcos::getBoundObject(*value.objects().front());
}

bool Trial::noteRewritten(const std::string& statement, std::set<const void*>& rewritten) const {
    // A law of the library is no component of a model: what the models mean must not follow its edits, its
    // renames included.
    if (editsLibrary(statement)) return true;
    if (changesNameOnly(statement)) return false;
    if (!rewritesOnPurpose(statement)) return true;
    static const std::regex path(R"(\b[mo](\.[A-Za-z]+\((\d+)\))+)");
    const auto from = statement.begin() + std::ptrdiff_t(copiesLaw(statement) ? statement.find(", ") : 0);
    bool found = false;
    for (auto place = std::sregex_iterator(from, statement.end(), path); place != std::sregex_iterator(); ++place) {
        // A path of a grouped edit was made before the edits ahead of it, and may now lead nowhere.
        const qelcos::ZBCOSAPI* object = objectAt(place->str());
        if (!object) return false;
        addWithPartner(object, rewritten);
        found = true;
    }
    return found;
}

// Each name that a component used before an edit means the same object after it, under whatever name that
// object now has, with these exceptions:
// - a component whose expression, equation, kinetic law, dose names or variant rows the edit writes, or whose
//   partner (a reaction's law, a law's reaction) it writes, or that it deletes, is left alone;
// - a name whose object has left both models may mean anything;
// - a name may come to mean an object that is new, where that one outranks the old meaning: a species before a
//   reaction's parameter, before a compartment, before a model's parameter, before an observable; and a new
//   object outranks a function, unless a copy or a paste brought it;
//   Where several new ones outrank it, the name may mean nothing, as they are ambiguous;
// - a name that meant nothing may come to mean something; otherwise a function's name stays a function's.
// Renames, moves, copies, pastes, reorders and edits of the user's library thus keep every meaning, or are
// refused. Setting a name is not followed, as it keeps the users' texts.
void Trial::expectMeaningsKept(const Snapshot& before, const Snapshot& otherBefore,
                               const std::set<const void*>& rewritten, bool keepsCalls) const {
    const Snapshot after = look(model_), otherAfter = look(other_);
    const auto known = [](const Snapshot& one, const Snapshot& two, const void* object) -> const Snapshot::Known* {
        if (auto found = one.components.find(object); found != one.components.end()) return &found->second;
        if (auto found = two.components.find(object); found != two.components.end()) return &found->second;
        return nullptr;
    };
    // An object that was freed may have passed its address on to a new one.
    const auto isSame = [](const Snapshot::Known* one, const Snapshot::Known* two) {
        return one && two && one->uuid == two->uuid;
    };
    const auto labelOf = [](const Snapshot::Known* component) { return component ? component->label : "nothing"; };
    for (const auto* now : {&after, &otherAfter}) {
        for (const auto& [object, user] : now->users) {
            if (rewritten.contains(object)) continue;
            auto was = before.users.find(object);
            if (was == before.users.end()) was = otherBefore.users.find(object);
            if (was == otherBefore.users.end()) continue;
            if (!isSame(known(before, otherBefore, object), known(after, otherAfter, object))) continue;
            // A rename leaves alone, with a warning, what does not parse.
            if (!was->second.parses) continue;
            if (!user.parses) throw Failure("an edit keeps what names mean", user.label + " no longer parses");
            const std::vector<Snapshot::Use>&uses = user.uses, &formerUses = was->second.uses;
            if (uses.size() != formerUses.size()) {
                throw Failure("an edit keeps what names mean", user.label + " uses " + std::to_string(uses.size()) +
                                                                   " names instead of " +
                                                                   std::to_string(formerUses.size()));
            }
            for (std::size_t i = 0; i < uses.size(); ++i) {
                const Snapshot::Use &use = uses[i], &former = formerUses[i];
                if (!former.meaning && !former.isFunction) continue;
                const Snapshot::Known* meant = known(after, otherAfter, former.meaning);
                if (former.meaning && !isSame(meant, known(before, otherBefore, former.meaning))) continue;
                // What it meant is still there, so the same address is the same object.
                if (use.meaning == former.meaning && use.isFunction == former.isFunction) continue;
                const Snapshot::Known* means = known(after, otherAfter, use.meaning);
                const bool isNew = use.meaning && !isSame(known(before, otherBefore, use.meaning), means);
                // A function's bare name calls nothing, and may come to mean an arrival like any free name.
                if (keepsCalls && former.isCall && isNew) {
                    throw Failure("a copy is refused where a formula would index it in place of a call",
                                  user.label + ": '" + former.word + "' called a function, now means " +
                                      labelOf(means) + ", which is new; Velorin:CopyHidesFunction was expected");
                }
                if (means && isNew && (!meant || means->rank < meant->rank)) continue;
                if (!use.meaning && meant &&
                    (isOutranked(use.word, *meant, before, after) ||
                     isOutranked(use.word, *meant, otherBefore, otherAfter))) {
                    continue;
                }
                throw Failure("an edit keeps what names mean", user.label + ": '" + former.word + "' meant " +
                                                                   (former.isFunction ? "a function" : labelOf(meant)) +
                                                                   ", now '" + use.word + "' means " +
                                                                   (use.isFunction ? "a function" : labelOf(means)));
            }
        }
    }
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
    interpreter_.runLine("watch(m, o, u);");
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
