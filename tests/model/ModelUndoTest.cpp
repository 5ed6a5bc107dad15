/*
 * Applies structural edits to a small model and compares text snapshots to check that transactions
 * take them back exactly. Network builds the model through script-style calls, and its describe()
 * turns the child tree, the bound expressions and the flat lists into one string. The
 * parameterized tests run the edits of kEdits on a fresh Network, either cycling undo and redo or
 * dropping an open transaction, and a last test destroys a compartment subtree natively. What
 * describe() leaves out is not compared, so new state has to be added there to be covered.
 */
#include <functional>

#include "core/ExpressionBasedComponent.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "support/Session.h"
#include "toolbox/TransactionManager.h"

namespace {

using namespace qelcos;
using namespace session;
using fl::i18n::to_string;

// Session IDs go into the snapshot so that a component replaced by an equal one under another ID
// counts as a difference.
std::string identify(const ZBCOSAPI* object) { return object ? std::to_string(int(object->getSessionID())) : "none"; }

/// Who stands where in the host's child lists, under which name, and what every expression says and means.
std::string describeTree(const ZBCOSAPI& object, const std::string& indent) {
    const auto* component = dynamic_cast<const ModelComponent*>(&object);
    if (!component) return {};
    std::string text = indent + identify(component) + " " + to_string(component->getQualifiedKey()) + " in " +
                       identify(component->getParent()) + ", used " + std::to_string(component->getInUseCount());
    if (const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(component)) {
        for (const Expression* expression : holder->getExpressions()) {
            text += " '" + to_string(expression->getExpressionString()) + "'";
            // Prints what a token is bound to, or "none" if unbound, so a changed binding shows up
            // even when the expression text stays the same.
            expression->forEachToken(
                [&](const std::u16string&, const ModelComponent* meaning) { text += " " + identify(meaning); });
        }
    }
    text += "\n";
    for (const ZBCOSAPI* child : object.getChildren()) text += describeTree(*child, indent + "  ");
    return text;
}

/// A(x, y, A1(z), A2) and B(x), with a reaction, a rule, a dose and a variant that name them. Parameters p and u
/// can be moved into a kinetic law: no text that stays outside it uses them.
struct Network {
    // Members are initialized in declaration order, which is also the order of creation: a handle
    // must stand below those its call uses, and moving a line changes the child order in the
    // snapshots.
    kxArray m = call("Velorin.Model", "m");
    kxArray a = call("addcompartment", m, "A");
    kxArray k = call("addparameter", m, "k");
    kxArray a1 = call("addcompartment", a, "A1");
    kxArray x = call("addspecies", a, "x");
    kxArray y = call("addspecies", a, "y");
    kxArray a2 = call("addcompartment", a, "A2");
    kxArray z = call("addspecies", a1, "z");
    kxArray b = call("addcompartment", m, "B");
    kxArray bx = call("addspecies", b, "x");
    kxArray q = call("addparameter", m, "q");
    kxArray r = call("addreaction", m, "A.x -> A.y");
    kxArray law = call("addkineticlaw", r, "Unknown");
    // The model has a q as well, so moving this one there with "force" meets a name that is
    // already taken.
    kxArray ownQ = call("addparameter", law, "q");
    kxArray ownU = call("addparameter", law, "u");
    kxArray p = call("addparameter", m, "p");
    kxArray u = call("addparameter", m, "u");
    kxArray other = call("addreaction", m, "A.y -> A.x", "ReactionRate", "k*q*p*y");
    // Nothing in Network is called w; the edits AddCompartment and AddAwaitedParameter supply one,
    // so the rule's token can gain a meaning afterwards.
    kxArray rule = call("addrule", m, "y = k*q*A.x + B.x + A1.z + B + w");
    kxArray dose = call("adddose", m, "d");
    kxArray variant = call("addvariant", m, "v");

    Network() {
        set(r, "ReactionRate", "k*q*A.x*z");
        set(dose, "TargetName", "A.x");
        call("addcontent", variant, cell("parameter", "q", "Value", 2));
        call("addcontent", variant, cell("parameter", "u", "Value", 3));
    }
    ~Network() { call("delete", m); }

    // Reads through m, dose and variant only, so an edit may delete other components but has to
    // leave these three alive. The lists after the tree reveal an order or membership that no
    // longer agrees with the child lists.
    std::string describe() const {
        const Model& model = native<Model>(m);
        std::string text = describeTree(model, "");
        const auto list = [&](const auto& components) {
            for (const ModelComponent* component : components) text += identify(component) + " ";
            text += "\n";
        };
        std::vector<Compartment*> tree;
        model.fillAllDescendantCompartments(tree);
        list(tree);
        list(model.getAllCompartments());
        list(fromKxArray<std::vector<ModelComponent*>>(get(m, "Species")));
        list(fromKxArray<std::vector<ModelComponent*>>(get(m, "Parameters")));
        // Takes the second cell of the first content entry, "q" as built; the entry for u does not
        // appear in the text.
        return text + to_string(get(dose, "TargetName").text()) + " " +
               to_string(get(variant, "Content").cells()[0].cells()[1].text());
    }
};

struct Edit {
    const char* name;
    std::function<void(Network&)> run;
};

// PrintToStringParamName builds the test names from this output, so edit names must be unique and
// made of letters, digits or underscores.
void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

// An edit listed here must change the snapshot and amount to exactly one undo step.
// AddAmbiguousSpecies, for example, puts a second z into B while the rate of r uses a bare z.
const Edit kEdits[] = {
    {"AddCompartment", [](Network& n) { call("addcompartment", n.a1, "w", 2); }},
    {"AddAwaitedParameter", [](Network& n) { call("addparameter", n.m, "w", 2); }},
    {"AddAmbiguousSpecies", [](Network& n) { call("addspecies", n.b, "z", 2); }},
    {"AddRule", [](Network& n) { call("addrule", n.m, "y = k", "rate"); }},
    {"AddEvent", [](Network& n) { call("addevent", n.m, "time > k", "y = 0"); }},
    {"AddObservable", [](Network& n) { call("addobservable", n.m, "o", "k*y"); }},
    {"DeleteNestedCompartment", [](Network& n) { call("delete", n.a1); }},
    {"DeleteTopCompartment", [](Network& n) { call("delete", n.b); }},
    {"DeleteSpecies", [](Network& n) { call("delete", n.z); }},
    {"DeleteParameter", [](Network& n) { call("delete", n.k); }},
    {"DeleteOwnParameter", [](Network& n) { call("delete", n.ownQ); }},
    {"CopyCompartmentTree", [](Network& n) { call("copyobj", n.a, n.b, "force"); }},
    {"CopySpecies", [](Network& n) { call("copyobj", n.y, n.b); }},
    {"CopyParameter", [](Network& n) { call("copyobj", n.k, n.law); }},
    {"NestCompartment", [](Network& n) { call("move", n.a, n.b); }},
    {"LiftCompartment", [](Network& n) { call("move", n.a1, n.m); }},
    {"WriteOwner", [](Network& n) { set(n.a1, "Owner", n.a2); }},
    {"MoveSpecies", [](Network& n) { call("move", n.x, n.a1); }},
    {"ForceSpecies", [](Network& n) { call("move", n.x, n.b, "force"); }},
    {"MoveParameterToNewLaw", [](Network& n) { call("move", n.p, n.other); }},
    {"ForceParameterIntoLaw", [](Network& n) { call("move", n.u, n.law, "force"); }},
    {"ForceParameterIntoModel", [](Network& n) { call("move", n.ownQ, n.m, "force"); }},
    {"MoveParameterBetweenLaws", [](Network& n) { call("move", n.ownU, n.other); }},
};

class ModelUndo : public testing::TestWithParam<Edit> {
protected:
    // Must be declared before model, whose initializer reads network.m.
    Network network;
    Model& model = native<Model>(network.m);
    TransactionFramework::TransactionManager& history = TransactionFramework::TransactionManager::getInstance();
};

TEST_P(ModelUndo, IsOneStepThatReplaysExactlyAndDoesNotGrow) {
    // Registered only after Network is built, so the undo index of 1 expected below counts the
    // edit alone.
    history.addObject(model);
    const std::string before = network.describe();
    // Clears what building the model may have left in the flag, so that the later check sees the
    // effect of the edit.
    model.setCompileNeeded(false);
    GetParam().run(network);
    const std::string after = network.describe();
    // Without a visible change, the comparisons after undo and redo would pass without proving
    // anything.
    ASSERT_NE(after, before);
    ASSERT_EQ(history.undoIndex(model), 1);
    EXPECT_TRUE(model.getCompileNeeded());

    std::vector<std::tuple<double, double>> sizes;
    for (int round = 0; round < 3; ++round) {
        history.undo(model);
        ASSERT_EQ(network.describe(), before);
        history.redo(model);
        ASSERT_EQ(network.describe(), after);
        // Measured at the same point of each round, after the redo, so a history that gains data
        // with every replay makes the third size differ from the first.
        sizes.push_back(history.getUndoRedoFrameSize(model));
    }
    EXPECT_EQ(sizes.back(), sizes.front());

    // The bindings kept up to date through edit, undo and redo must equal those that a full
    // rebuild finds.
    model.rebuildSymbolTable();
    EXPECT_EQ(network.describe(), after);
}

TEST_P(ModelUndo, RollsBackWithoutAHistory) {
    model.setSendEvents(true);
    const std::string before = network.describe();
    {
        // The transaction has to be held in a named variable: a discarded temporary would end
        // before the edit runs. Leaving the block without a commit is what triggers the rollback.
        const auto abandoned = history.createTransaction(model);
        GetParam().run(network);
    }
    EXPECT_EQ(network.describe(), before);
}

INSTANTIATE_TEST_SUITE_P(, ModelUndo, testing::ValuesIn(kEdits), testing::PrintToStringParamName());

// Scripts cannot delete a compartment that holds others, but the undo of a copy does.
TEST(ModelUndoOfSubtree, RestoresTheFlatListAndDeletesOnce) {
    Network network;
    Model& model = native<Model>(network.m);
    auto& history = TransactionFramework::TransactionManager::getInstance();
    history.addObject(model);
    const std::string before = network.describe();

    // Goes to the native object instead of the "delete" call, since A still holds A1 and A2.
    native<Compartment>(network.a).destroy();
    history.undo(model);
    EXPECT_EQ(network.describe(), before);
    history.redo(model);
    // Of the two top compartments only B may remain, which also rules out A1 or A2 staying behind
    // in the list.
    EXPECT_EQ(get(network.m, "Compartments"), network.b);
    history.undo(model);
    EXPECT_EQ(network.describe(), before);
}

}  // namespace
