/*
 * Puts models through long runs of random edits and checks that the symbol table and the
 * expressions stand as a rebuild would leave them, with events on or off, and that undo and redo
 * bring back each earlier state. An editor draws an edit, applies it and can describe the whole
 * model as text, and the tests compare those texts. The draws depend on the seed and on what the
 * model holds, so two editors of one seed stay in step just as long as their models agree.
 */
#include <random>
#include <sstream>

#include "core/ExpressionBasedComponent.h"
#include "model/Model.h"
#include "settings/Dose.h"
#include "settings/Variant.h"
#include "support/Session.h"

namespace qelcos {
namespace {

using namespace session;

/// Edits a model at random with so few names that they clash, hide one another and turn ambiguous all the time.
class Editor {
public:
    // The stack comes after the compartment, dose and variant, so undoing everything leads back to
    // this starting model and not to an empty one.
    Editor(unsigned seed, bool sendEvents) : random_(seed) {
        set(model, "SendEvents", sendEvents);
        call("addcompartment", model, "c");
        call("adddose", model, "dose");
        call("addvariant", model, "variant");
        call("Velorin.Transaction.addstack", model);
    }
    ~Editor() { call("delete", model); }

    /// Refused edits are part of the exercise, so long as each kind is accepted now and then.
    void edit() {
        const std::size_t kind = below(std::size(kEdits));
        // A refusal shows as a text from errorOf and is no failure. The random numbers drawn on
        // the way are used up either way.
        warningsOf([&] {
            if (errorOf([&] { (this->*kEdits[kind])(); }).empty()) acceptedKinds_.insert(kind);
        });
    }
    // Counts positions in the edit table rather than methods, and does so over all editors of the
    // run, since the set is static.
    static bool hasMadeEveryKindOfEdit() { return acceptedKinds_.size() == std::size(kEdits); }

    double closuresInLastStep() const {
        return kxGetScalar(callFor(1, "Velorin.Transaction.getUndoRedoFrameSize", model)[0]);
    }

    double steps() const { return kxGetScalar(callFor(1, "Velorin.Transaction.getUndoIndex", model)[0]); }

    /// Every key, every text, what each token denotes, and who listens to what.
    std::string describe() const {
        std::ostringstream out;
        describeTree(native<Model>(model), out);
        std::ostringstream table;
        native<Model>(model).getSymbolTable()->print(table);
        std::istringstream lines(table.str());
        // What follows the first double blank is cut off; a line without one is kept whole, as
        // find then gives npos.
        for (std::string line; std::getline(lines, line);) out << line.substr(0, line.find("  ")) << '\n';
        return out.str();
    }

    const kxArray model = call("Velorin.Model", "m");
    std::string log;

private:
    static void describeTree(const ModelComponent& component, std::ostream& out) {
        using fl::i18n::to_string;
        out << component.getType() << ' ' << to_string(component.getQualifiedKey()) << " used "
            << component.getInUseCount();
        if (const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(&component)) {
            for (const Expression* expression : holder->getExpressions()) {
                out << " | " << to_string(expression->getExpressionString()) << " :";
                expression->forEachToken([&](const std::u16string& token, const ModelComponent* meaning) {
                    // A token prints as the type and key of what it denotes, or as ? if it is
                    // unresolved, with ! behind it if the expression has it down as a collision.
                    out << ' ' << (meaning ? meaning->getType() + to_string(meaning->getQualifiedKey()) : "?")
                        << (expression->containsCollisionToken(token) ? "!" : "");
                });
            }
        }
        if (const auto* dose = dynamic_cast<const Dose*>(&component)) out << ' ' << to_string(dose->getTargetName());
        if (const auto* variant = dynamic_cast<const Variant*>(&component)) {
            const VariantQuads& rows = variant->getContent();
            for (std::size_t row = 0; row < rows.size(); ++row) out << ' ' << to_string(rows[row].name);
        }
        out << '\n';
        for (const ZBCOSAPI* child : component.getChildren()) {
            if (const auto* below = dynamic_cast<const ModelComponent*>(child)) describeTree(*below, out);
        }
    }

    // limit must not be 0; anyOf checks for an empty list before it draws.
    std::size_t below(std::size_t limit) { return random_() % limit; }
    std::string name() { return std::array{"a", "b", "c", "d"}[below(4)]; }
    std::string token() {
        std::string text = name();
        return below(3) == 0 ? text + "." + name() : text;
    }
    std::string formula() {
        // Two statements, because the order in which the operands of + are evaluated is not fixed,
        // and a seed has to give the same formula with any compiler.
        std::string text = token();
        return text + "*" + token();
    }

    /// An empty list gives an empty array, which the call that follows refuses.
    kxArray anyOf(const kxArray& owner, const char* list) {
        // An empty owner is passed on, so calls can be nested: without reactions anyLaw is empty,
        // and so is a parameter drawn from it.
        const kxArray all = kxIsEmpty(owner) ? owner : get(owner, list);
        return kxIsEmpty(all) ? all : omCreateKCOSScalar(all.objects()[below(all.size())]);
    }
    kxArray anyLaw() { return anyOf(anyOf(model, "Reactions"), "KineticLaw"); }
    kxArray anyComponent() {
        // Listed twice, Species makes up two of the seven entries and is drawn twice as often as
        // Rules.
        constexpr std::array lists{"Species",   "Species",     "Parameters", "Compartments",
                                   "Reactions", "Observables", "Rules"};
        return below(5) == 0 ? anyOf(anyLaw(), "Parameters") : anyOf(model, lists[below(lists.size())]);
    }

    /// The braces fix the order in which the random arguments are drawn.
    void run(const char* method, std::initializer_list<kxArray> inputs) {
        // The line is written before the call, since a rename or deletion changes what there is to
        // describe. It joins the log once the call has returned, so an edit that throws leaves no
        // line.
        std::string line = method;
        for (const kxArray& input : inputs) {
            const bool isOne = omIsKCOS(input) && kxIsScalar(input);
            line += ' ' + (isOne ? std::string(kxGetClassName(input)) + ':' +
                                       fl::i18n::to_string(native<ModelComponent>(input).getQualifiedKey())
                                 : tessal::summarizeValue(input));
        }
        inCallFcn(method, 0, inputs);
        log += line + '\n';
    }

    void addSpecies() { run("addspecies", {anyOf(model, "Compartments"), value(name())}); }
    void addCompartment() { run("addcompartment", {model, value(name())}); }
    void addParameter() { run("addparameter", {below(2) ? model : anyLaw(), value(name())}); }
    void addRule() { run("addrule", {model, value(formula())}); }
    void addEvent() { run("addevent", {model, value(formula()), value("a = " + token())}); }
    void addObservable() { run("addobservable", {model, value(name()), value(formula())}); }
    void setDoseTarget() { run("set", {anyOf(model, "Doses"), value("TargetName"), value(token())}); }
    void addVariantRow() {
        const char* type = std::array{"species", "parameter", "compartment"}[below(3)];
        run("addcontent", {anyOf(model, "Variants"), cell(type, token(), "Value", 1)});
    }
    void addReaction() {
        run("addreaction", {model, value(token() + " -> null"), value("ReactionRate"), value(formula())});
    }
    void addLaw() {
        run("addkineticlaw",
            {anyOf(model, "Reactions"), value("MassAction"), value("ParameterVariableNames"), value(name())});
    }
    void setRate() { run("set", {anyOf(model, "Reactions"), value("ReactionRate"), value(formula())}); }
    void setName() { run("set", {anyComponent(), value("Name"), value(name())}); }
    void rename() { run("rename", {anyComponent(), value(name())}); }
    void remove() { run("delete", {anyComponent()}); }
    void moveSpecies() { run("move", {anyOf(model, "Species"), anyOf(model, "Compartments"), value("force")}); }
    void moveParameterIn() { run("move", {anyOf(model, "Parameters"), anyOf(model, "Reactions"), value("force")}); }
    void moveParameterOut() { run("move", {anyOf(anyLaw(), "Parameters"), model, value("force")}); }

    // Each entry is equally likely, so those listed twice, such as rename, come up twice as often.
    // Adding or moving an entry changes which edits each seed makes.
    static constexpr void (Editor::*kEdits[])() = {
        &Editor::addSpecies,    &Editor::addSpecies,    &Editor::addCompartment,  &Editor::addParameter,
        &Editor::addParameter,  &Editor::addRule,       &Editor::addEvent,        &Editor::addObservable,
        &Editor::setDoseTarget, &Editor::addVariantRow, &Editor::addReaction,     &Editor::addLaw,
        &Editor::setRate,       &Editor::setName,       &Editor::rename,          &Editor::rename,
        &Editor::remove,        &Editor::moveSpecies,   &Editor::moveParameterIn, &Editor::moveParameterOut};

    static inline std::set<std::size_t> acceptedKinds_;
    std::mt19937 random_;
};

constexpr unsigned kSeeds = 60;
constexpr int kEditsPerSeed = 60;

TEST(RandomEdits, LeaveTheTableAsARebuildWouldWithEventsOnOrOff) {
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        Editor quiet(seed, false), heard(seed, true);
        for (int i = 0; i < kEditsPerSeed; ++i) {
            for (Editor* editor : {&quiet, &heard}) editor->edit();
            const std::string state = quiet.describe();
            // Compared before the rebuild, which could cover up a difference. Both models are then
            // rebuilt, so that they go into the next edit alike.
            ASSERT_EQ(heard.describe(), state) << "seed " << seed << '\n' << quiet.log;
            for (Editor* editor : {&quiet, &heard}) native<Model>(editor->model).rebuildSymbolTable();
            ASSERT_EQ(quiet.describe(), state) << "seed " << seed << '\n' << quiet.log;
        }
    }
    EXPECT_TRUE(Editor::hasMadeEveryKindOfEdit());
}

TEST(RandomEdits, AreUndoneAndRedoneExactlyAndWithoutGrowing) {
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        Editor editor(seed, false);
        std::vector states{editor.describe()};
        for (int i = 0; i < kEditsPerSeed; ++i) {
            editor.edit();
            // states[n] describes the model after n recorded steps. An edit that records a step
            // makes steps equal to the size, as with 1 step and 1 state held, and its state is
            // added; otherwise the model has to read as it did before.
            if (editor.steps() == states.size()) states.push_back(editor.describe());
            ASSERT_EQ(editor.describe(), states.back()) << "seed " << seed << '\n' << editor.log;
        }
        // An ASSERT inside a lambda leaves just the lambda, hence the ASSERT_NO_FATAL_FAILURE
        // around each use, which ends the test when a replay goes wrong.
        const auto replay = [&](const char* direction) {
            warningsOf([&] { call(direction, editor.model); });
            ASSERT_EQ(editor.describe(), states[editor.steps()])
                << "seed " << seed << ", " << direction << " to step " << editor.steps() << '\n'
                << editor.log;
        };
        // Each round undoes everything and redoes it step by step. If replaying a step added to
        // what it holds, the sizes noted in the second round would exceed those of the first.
        std::array<std::vector<double>, 2> closures;
        for (auto& ofRound : closures) {
            while (editor.steps() > 0) ASSERT_NO_FATAL_FAILURE(replay("Velorin.Transaction.undo"));
            while (editor.steps() + 1 < states.size()) {
                ASSERT_NO_FATAL_FAILURE(replay("Velorin.Transaction.redo"));
                ofRound.push_back(editor.closuresInLastStep());
            }
        }
        ASSERT_EQ(closures[1], closures[0]) << "seed " << seed << '\n' << editor.log;
    }
}

}  // namespace
}  // namespace qelcos
