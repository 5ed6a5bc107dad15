/*
 * Each statement is run in an interpreter and appended to a script, so that the script repeats
 * what was done here. perform() turns an action into statements, adds those that show its effects,
 * and ends by adding listeners to objects that have none yet. The model members change only when
 * watch() runs, so it has to follow any statement that makes `m` or `o` anew, before those members
 * are read. What show() writes goes to the script alone and is not run here.
 */
#include "stress/ScriptWriter.h"

#include <algorithm>

#include "host/COSClass.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"
#include "library/Root.h"
#include "reactions/AbstractKineticLaw.h"

namespace stress {
namespace {

using Kind = Action::Kind;

/// What a listener that the script adds prints: the property, whose it is and its new value.
constexpr const char* kHeard =
    "heard = @(source, event) disp({event.PropertyName, source.PartiallyQualifiedNameReally, "
    "get(source, event.PropertyName)})";

/// The script prints these lines around the undo stack, so that the closures' descriptions, which say how an edit
/// is taken back rather than what it was, can be told from the steps'.
constexpr const char* kStackBegins = "--- undo stack";
constexpr const char* kStackEnds = "--- end of undo stack";

/// What the script listens to on each list of a model, and shows of it.
struct Listing {
    const char* list;
    // An initializer_list does not own its elements. These last because kListings is static and
    // initialised directly from the braces; a Listing assigned from braces later would be left
    // dangling.
    std::initializer_list<std::string_view> heard, shown;
};
// The order of the rows sets the order in which the script adds listeners and shows lists, so
// moving a row changes the script.
const Listing kListings[] = {
    {"Compartments", {"Name", "Capacity", "Owner"}, {"PartiallyQualifiedNameReally", "Capacity", "Units", "Constant"}},
    {"Species",
     {"Name", "Value", "Units", "BoundaryCondition"},
     {"PartiallyQualifiedNameReally", "Value", "Units", "BoundaryCondition", "Constant"}},
    {"Parameters", {"Name", "Value", "Constant"}, {"Name", "Value", "Units", "Constant"}},
    {"Reactions",
     {"Name", "Reaction", "ReactionRate", "Reversible", "Active"},
     {"Name", "Reaction", "ReactionRate", "Reversible", "Active"}},
    {"Rules", {"Name", "Rule", "RuleType", "Active"}, {"Name", "Rule", "RuleType", "Active"}},
    {"Events", {"Name", "Trigger", "EventFcns"}, {"Name", "Trigger", "EventFcns", "Active"}},
    {"Observables", {"Name", "Expression"}, {"Name", "Expression", "Units", "Active"}},
    {"Doses", {"Name", "TargetName", "Active"}, {"Name", "TargetName", "Active"}},
    {"Variants", {"Name", "Content", "Active"}, {"Name", "Content", "Active"}},
};

// Writes {"Name", "Value"} as `{'Name', 'Value'}`. A size above 1 means that something follows the
// opening brace, so a comma is due. Names are not escaped and must hold no quote.
std::string quotedList(std::initializer_list<std::string_view> names) {
    std::string text = "{";
    for (std::string_view name : names) text.append(text.size() > 1 ? ", '" : "'").append(name).append("'");
    return text + '}';
}

/// `m.Species(2)` or `m.Species([2, 5])`, for indices from 1.
std::string indexed(const std::string& path, const std::vector<std::size_t>& indices) {
    std::string text;
    for (std::size_t index : indices) text.append(text.empty() ? "" : ", ").append(std::to_string(index));
    return path + (indices.size() == 1 ? '(' + text + ')' : "([" + text + "])");
}

// The result may be empty, so callers test it with kxIsEmpty before they take its first object.
kxArray kineticLawOf(kcos::COSInterface& reaction) { return omGetProperty(reaction, "KineticLaw"); }

}  // namespace

ScriptWriter::ScriptWriter(std::uint64_t seed, bool sendEvents)
    : seed_(seed),
      sendEvents_(sendEvents),
      interpreter_("script", tessal::command::Interpreter::OnError::Stop, diagnostics_) {
    // Keeps the models in the order in which watch() passes them: m, o, u. The function captures
    // `this`, which is why the destructor defines `watch` anew with an empty one.
    tessal::defineFunction("watch", [this](int, std::span<const kxArray> models) {
        model_ = models[0];
        other_ = models[1];
        userLibrary_ = models[2];
        return std::vector<kxArray>();
    });
    act("again = @(x) Velorin.internal.deserialize(Velorin.internal.serialize(x))", false);
    act("from = @(parent, home) struct('parentName', parent, 'defaultCompartmentName', home, 'tokens', {}, 'uuids', "
        "{})",
        false);
    // Every addlistener statement names `heard`, so it has to exist before the first action is
    // performed.
    act(kHeard, false);
    act("m = Velorin.Model('m'); o = Velorin.Model('o'); m.Parent.SendJSEvents = true", false);
    act("root = Velorin.Root.getroot(); u = root.UserDefinedLibrary", false);
    // Comes last, as it needs `watch` to be defined and `m`, `o` and `u` to have values.
    startHistory();
}

ScriptWriter::~ScriptWriter() {
    // Also empties the script's helper variables, so that they hold no object of the models that
    // are deleted here.
    interpreter_.runLine("t = []; h = []; x = []; y = []; delete(m); delete(o);");
    tessal::takeWebEvents();
    tessal::defineFunction("watch", {});
    qelcos::Root& root = *qelcos::Root::getInstance();
    const auto& laws = root.getUserLibrary()->getAbstractKineticLaws();
    // The loop runs over a copy, because removing a law can change the collection that `laws`
    // refers to. Every law in the user library goes, including one that was there before this
    // writer.
    for (qelcos::AbstractKineticLaw* law : std::vector(laws.begin(), laws.end())) root.removeObject(*law);
}

// The text is written before it runs and the outcome is not looked at, so a refused statement
// stays in the script. Here it always ends in a semicolon; in the script, leaving that out is what
// displays the value.
void ScriptWriter::act(const std::string& statement, bool displayed) {
    script_.append(statement).append(displayed ? "\n" : ";\n");
    diagnostics_.str({});
    interpreter_.runLine(statement + ';');
}

// Bypasses act(), so the line stays out of the script, where no function `watch` is defined.
void ScriptWriter::watch() { interpreter_.runLine("watch(m, o, u);"); }

void ScriptWriter::startHistory() {
    act(std::string("Velorin.Transaction.addstack(m); m.SendEvents = ") + (sendEvents_ ? "true" : "false"), false);
    watch();
    showWebEvents();
}

void ScriptWriter::perform(const Action& action) {
    switch (action.kind) {
    case Kind::Undo: replay("undo"); break;
    case Kind::Redo: replay("redo"); break;
    case Kind::Copy: act("delete(o); o = copyobj(m)"); break;
    case Kind::Load: act("delete(o); o = again(m)"); break;
    case Kind::Swap: swap(); break;
    default: edit(action);
    }
    // `o` is a new object now. watch() has to come before showModel(), which reads the reactions
    // from other_ to decide what to write.
    if (action.kind == Kind::Copy || action.kind == Kind::Load) {
        watch();
        showWebEvents();
        showModel("o", other_);
    }
    // Listening comes after the action, so new objects are heard from the next action on.
    listenToNewObjects("m", model_);
    listenToNewObjects("o", other_);
}

// A plain edit shows its web events after every statement. Within a transaction they are shown
// once, after it has ended.
void ScriptWriter::edit(const Action& action) {
    const bool inTransaction = action.kind != Kind::Edit;
    if (inTransaction) act("t = Velorin.Transaction.create(m)", false);
    for (const std::string& statement : action.edits) {
        act(statement);
        if (!inTransaction) showWebEvents();
    }
    if (!inTransaction) return;
    // The last description that a transaction is given names its step.
    act(action.kind == Kind::Group ? "setDescription(t, 'grouped edits'); commit(t); t = []" : "t = []", false);
    showWebEvents();
}

void ScriptWriter::replay(const char* direction) {
    act(std::string("Velorin.Transaction.") + direction + "(m)");
    showWebEvents();
    showStack();
}

void ScriptWriter::swap() {
    // The stack is shown first, because the next statement removes it. startHistory() then gives
    // the new `m` a stack and points the members at the swapped models.
    showStack();
    act("Velorin.Transaction.removestack(m); x = m; m = o; o = x", false);
    startHistory();
}

void ScriptWriter::renameWhatManyUse() {
    // Names that collide, that are odd, or that are refused, by the seed.
    static const char* const kNewNames[] = {"F", "a", "a b", "c", "Reaction_1", "sin", "time"};
    // A compartment of its own spares the reactions from naming one, so that they are not refused.
    static const char* const kSides[] = {"crowd.a", "crowd.b", "crowd.E", "crowd.a + crowd.E", "2 crowd.E", "null"};
    static const char* const kRates[] = {"k*E*a", "k*E*b", "exp(E) + k", "E*E - k*a", "min(E, k)", "[E]*k"};
    act("crowd = addcompartment(m, 'crowd'); E = addspecies(crowd, 'E', 1)");
    act("addparameter(m, 'k', 2)");
    // The side changes with each reaction and the rate after every six, so no pair comes twice.
    // For i = 8 the side is kSides[2], `crowd.E`, and the rate is kRates[1], `k*E*b`.
    for (std::size_t i = 0; i < 30; ++i) {
        act(std::string("addreaction(m, '") + kSides[i % std::size(kSides)] + " -> null', 'ReactionRate', '" +
            kRates[i / std::size(kSides) % std::size(kRates)] + "')");
    }
    showWebEvents();
    // The new objects need their listeners before the renames, or the script would not show what
    // these change.
    listenToNewObjects("m", model_);
    // Seed 9 gives 9 % 7 = 2, the name `a b`.
    act(std::string("rename(E, '") + kNewNames[seed_ % std::size(kNewNames)] + "')");
    showWebEvents();
    act("rename(findobj(m.Parameters, 'Name', 'k'), 'kf')");
    showWebEvents();
    act("get(m.Reactions, 'ReactionRate')");
    replay("undo");
    replay("undo");
    replay("redo");
    act("get(m.Reactions, 'ReactionRate')");
}

void ScriptWriter::finish() {
    showStack();
    // Read once, since each undo changes the stack's size. The same count then bounds the redo
    // loop.
    const double steps = undoSteps();
    for (double undone = 0; undone < steps; ++undone) {
        // Uses act() rather than replay(), which would print the whole stack after each step.
        act("Velorin.Transaction.undo(m)");
        showWebEvents();
    }
    showStack();
    for (double redone = 0; redone < steps; ++redone) {
        act("Velorin.Transaction.redo(m)");
        showWebEvents();
    }
    showStack();
    showModel("m", model_);
    act("delete(o); o = copyobj(m)");
    watch();
    showWebEvents();
    showModel("o", other_);
}

void ScriptWriter::showWebEvents() {
    // Taken at the same point as the script's own `webevents()` call, so that `seen{i}` there is
    // the event looked at here. Taking them at other points would shift the paths.
    const kxArray events = tessal::takeWebEvents();
    show("seen = webevents()");
    for (std::size_t i = 0; i < events.size(); ++i) {
        showObjectsOf(events.cells()[i], "seen{" + std::to_string(i + 1) + '}');
    }
}

// A web event displays an object by its class only: the script asks for the names of those that it carries.
void ScriptWriter::showObjectsOf(const kxArray& value, const std::string& path) {
    // Cells are followed to any depth: the second element of the first event is `seen{1}{2}`.
    if (kxIsCell(value)) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            showObjectsOf(value.cells()[i], path + '{' + std::to_string(i + 1) + '}');
        }
        return;
    }
    if (!omIsKCOS(value) || kxIsEmpty(value) || !value.objectClass().matchProperty("PartiallyQualifiedNameReally")) {
        return;
    }
    // One `get` reads the whole array, so a single deleted object rules it out.
    if (std::ranges::any_of(value.objects(), [](const auto& object) { return object->isDeleted(); })) return;
    show("get(" + path + ", 'PartiallyQualifiedNameReally')");
}

void ScriptWriter::showStack() {
    show(std::string("disp('") + kStackBegins + "')");
    show("Velorin.Transaction.printstack()");
    show(std::string("disp('") + kStackEnds + "')");
}

// `model` must be what `name` stands for in the script, as its reactions decide which kinetic laws
// are asked for.
void ScriptWriter::showModel(const char* name, const kxArray& model) {
    const std::string prefix = std::string("get(") + name + '.';
    for (const Listing& listing : kListings) show(prefix + listing.list + ", " + quotedList(listing.shown) + ')');
    const kxArray reactions = omGetProperty(*model.objects().front(), "Reactions");
    for (std::size_t i = 0; i < reactions.size(); ++i) {
        if (kxIsEmpty(kineticLawOf(*reactions.objects()[i]))) continue;
        const std::string law = std::string(name) + ".Reactions(" + std::to_string(i + 1) + ").KineticLaw(1)";
        show("get(" + law + ", {'KineticLawName', 'ParameterVariableNames', 'SpeciesVariableNames'})");
        show("get(" + law + ".Parameters, {'Name', 'Value'})");
    }
    show(std::string("verify(") + name + ')');
}

void ScriptWriter::listenToNewObjects(const char* name, const kxArray& model) {
    listenTo(model, name, {"Name", "Notes"});
    kcos::COSInterface& object = *model.objects().front();
    for (const Listing& listing : kListings) {
        listenTo(omGetProperty(object, listing.list), std::string(name) + '.' + listing.list, listing.heard);
    }
    const kxArray reactions = omGetProperty(object, "Reactions");
    for (std::size_t i = 0; i < reactions.size(); ++i) {
        const kxArray law = kineticLawOf(*reactions.objects()[i]);
        if (kxIsEmpty(law)) continue;
        // This path has no index at its end, because listenTo() adds one. The path to the
        // parameters needs `(1)` in the middle and gets it below.
        const std::string path = std::string(name) + ".Reactions(" + std::to_string(i + 1) + ").KineticLaw";
        listenTo(law, path, {"ParameterVariableNames", "SpeciesVariableNames"});
        listenTo(omGetProperty(*law.objects().front(), "Parameters"), path + "(1).Parameters", {"Name", "Value"});
    }
}

// An object is known by its session identity, which no other object ever has.
void ScriptWriter::listenTo(const kxArray& list, const std::string& path,
                            std::initializer_list<std::string_view> properties) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // insert() reports true only for an identity that is new. An object that a swap moves from
        // `m` to `o` is therefore not listened to twice.
        if (heard_.insert(kxGetScalar(omGetProperty(*list.objects()[i], "SessionID"))).second) indices.push_back(i + 1);
    }
    if (indices.empty()) return;
    // `m` and `o` are single objects and go without an index. Others become, say, `m.Species([2,
    // 5])`.
    const std::string objects = path == "m" || path == "o" ? path : indexed(path, indices);
    for (std::string_view property : properties) {
        act("addlistener(" + objects + ", '" + std::string(property) + "', 'PostSet', heard)", false);
    }
}

// Of the two outputs the first is used, for model_ as the last watch() left it.
double ScriptWriter::undoSteps() const {
    return kxGetScalar(inCallFcn("Velorin.Transaction.getUndoRedoStackSize", 2, {model_})[0]);
}

}  // namespace stress
