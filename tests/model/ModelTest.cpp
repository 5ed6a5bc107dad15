/*
 * Tests a model through native pointers and through script calls. The fixture's cases cover reuse
 * of a compiled model, the diagram, queries over compartments, long lists under edits and undo,
 * and the repair of names and lists on loading. The ForgedModels cases put a model into a state
 * that edits cannot reach, serialize it and load it again, then either use the result in many ways
 * or expect a refusal that leaves nothing behind. Components made by makeFree belong to no model
 * and serve to feed the setters and copy functions directly.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <boost/optional.hpp>
#include <functional>
#include <sstream>

#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "settings/ConfigurationSet.h"
#include "settings/ConfigurationSetSolverOptions.h"
#include "settings/Dose.h"
#include "support/Session.h"
#include "toolbox/CModelBase.h"
#include "toolbox/ModelDiagramAPI.h"
#include "toolbox/TransactionManager.h"

namespace {

using namespace qelcos;
using namespace session;
using testing::ElementsAre;

// Gives a component without a parent. The name is set directly, so tests can use empty or repeated
// names. Callers keep the returned pointer while they pass the raw one on.
template <class T>
BoundPtr<T> makeFree(std::u16string name) {
    BoundPtr<T> component(std::make_unique<T>());
    component->setNameInternal(std::move(name));
    return component;
}

class ModelTest : public testing::Test {
protected:
    // Runs after a failed test too, so no model is left over for the next one.
    ~ModelTest() override { call("delete", handle); }

    // Declared before `model`, because members are initialized in order and the reference is taken
    // from this handle.
    kxArray handle = call("Velorin.Model", "m");
    Model& model = native<Model>(handle);
};

TEST_F(ModelTest, ReusesACompiledModelOnlyForWhatItWasCompiledWith) {
    ConfigurationSet* set = model.addConfigSet(u"set");
    Dose* d1 = model.addNewRepeatDose(u"d1");
    Dose* d2 = model.addNewRepeatDose(u"d2");
    Dose* d3 = model.addNewRepeatDose(u"d3");
    // Stores an empty compiled model as if it had been built with `set` and the doses d1 and d2,
    // which is all the cache check has to go by.
    const auto compile = [&] { model.setCachedCModel(std::make_unique<CModelBase>(), set, {d1, d2}); };
    EXPECT_FALSE(model.canUseCachedModel(set, {}));

    // This first entry, for d3, is replaced at once. If its dose were remembered, the check for
    // {d1, d3} below would wrongly pass.
    model.setCachedCModel(std::make_unique<CModelBase>(), set, {d3});
    compile();
    // Asking for fewer doses than were compiled in is fine, even for none, and their order does
    // not matter.
    EXPECT_TRUE(model.canUseCachedModel(set, {}));
    EXPECT_TRUE(model.canUseCachedModel(set, {d2, d1}));
    EXPECT_FALSE(model.canUseCachedModel(set, {d1, d3}));
    // Both doses were compiled in, but a list that names d1 twice does not match.
    EXPECT_FALSE(model.canUseCachedModel(set, {d1, d2, d1}));
    EXPECT_FALSE(model.canUseCachedModel(model.getActiveConfigSet(), {}));

    // One change each to the model, the configuration set and a dose; any of them must make the
    // compiled model stale.
    const std::function<void()> changes[] = {[&] { model.addParameterName(u"k"); },
                                             [&] { set->setCompileNeeded(true); }, [&] { d1->setCompileNeeded(); }};
    for (const auto& change : changes) {
        // Compiled anew for each change, so that a refusal is due to that change alone and not to
        // the one before.
        compile();
        change();
        EXPECT_FALSE(model.canUseCachedModel(set, {d1}));
    }
}

TEST_F(ModelTest, ForwardsToItsDiagramUntilThatIsDeleted) {
    struct Diagram : ModelDiagramAPI {
        bool hasSyntax() const override { return true; }
        kxArray getSyntax() const override { return value("syntax"); }
        bool hasEditor() const override { return editor; }
        kxArray getEditor() const override { return value("editor"); }
        void deleteEditor() override { editor = false; }
        void addEntitiesToMap(double key, const kxArray& entities) override { map[key] = entities; }
        kxArray getEntitiesInMap(double key) const override { return map.at(key); }
        kxArray getAllEntitiesInMap() const override { return value(double(map.size())); }
        void deleteEntities(double key, const kxArray&) override { map.erase(key); }

        bool editor = true;
        std::map<double, kxArray> map;
    };
    model.setModelDiagram(std::make_unique<Diagram>());
    EXPECT_EQ(call("getDiagramSyntax", handle), value("syntax"));
    EXPECT_EQ(call("getDiagramEditor", handle), value("editor"));

    call("addEntitiesToMap", handle, 1, "one");
    call("addEntitiesToMap", handle, 2, "two");
    call("deleteEntitiesInMap", handle, 1, "one");
    EXPECT_EQ(call("getEntitiesInMap", handle, 2), value("two"));
    EXPECT_EQ(call("getAllEntitiesInMap", handle), value(1));

    call("deleteDiagramEditor", handle);
    // Deleting the editor leaves the diagram and its syntax in place.
    EXPECT_EQ(cell(call("hasDiagramSyntax", handle), call("hasDiagramEditor", handle)), cell(true, false));
    call("deleteDiagramSyntax", handle);
    EXPECT_FALSE(model.hasDiagramSyntax());
}

TEST_F(ModelTest, CollectsQuantitiesKindByKind) {
    // The reaction brings species A and a compartment into being, so neither is added by hand.
    Reaction* reaction = model.addReaction(u"A -> null");
    Species* species = model.getSpeciesAt(0);
    species->setConstantValue(true);
    Parameter* own = reaction->addKineticLawAKLName(u"Unknown")->addParameterName(u"own");
    own->setConstantValue(false);
    Parameter* constant = model.addParameterName(u"k");

    std::vector<QuantityComponent*> varying;
    model.findAllQuantityComponents(varying, /*includeConstant=*/false, /*includeCompartments=*/true);
    // A species is listed even when set constant, although constants were left out. The constant
    // parameter k and the compartment are missing, while the law's parameter is there because it
    // was made variable.
    EXPECT_THAT(varying, ElementsAre(species, own));
    std::vector<QuantityComponent*> all;
    model.findAllQuantityComponents(all, /*includeConstant=*/true, /*includeCompartments=*/true);
    // The order goes by kind: species, the model's parameters, parameters of kinetic laws, then
    // compartments.
    EXPECT_THAT(all, ElementsAre(species, constant, own, species->getCompartment()));
}

/// Every item of a list is found where it stands, and the owner's children hold the same items in the same order.
template <class T>
void expectConsistent(const IndexedList<T>& list, const std::vector<T*>& expected, const ZBCOSAPI& owner) {
    ASSERT_EQ(list.toVector(), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(list.indexOf(expected[i]), i);
    std::vector<T*> children;
    // The owner may have children of other kinds, as a model has both compartments and parameters,
    // so only those of type T are compared.
    for (ZBCOSAPI* child : owner.getChildren()) {
        if (T* item = dynamic_cast<T*>(child)) children.push_back(item);
    }
    EXPECT_EQ(children, expected);
}

// Lists this long find their entries through places that the items keep.
TEST_F(ModelTest, LongListsFindEveryEntryAfterMovesReordersDeletionsAndUndo) {
    TransactionFramework::TransactionManager& history = TransactionFramework::TransactionManager::getInstance();
    // The model must be known to the transaction manager before the edits, or there would be
    // nothing to undo.
    history.addObject(model);
    Compartment* a = model.addCompartmentName(u"a");
    Compartment* b = model.addCompartmentName(u"b");
    std::vector<Species*> inA;
    std::vector<Species*> inB;
    std::vector<Parameter*> parameters;
    for (int i = 0; i < 70; ++i) {
        const std::string number = std::to_string(i);
        // Digits are plain ASCII, so copying them character by character gives valid UTF-16: 12
        // makes A12, B12 and k12.
        const std::u16string suffix(number.begin(), number.end());
        inA.push_back(a->addSpeciesName(u"A" + suffix));
        inB.push_back(b->addSpeciesName(u"B" + suffix));
        parameters.push_back(model.addParameterName(u"k" + suffix));
    }
    // Built from `parameters` when called, so it follows the vector as it stands at that moment.
    const auto reversed = [&] { return std::vector<ModelComponent*>(parameters.rbegin(), parameters.rend()); };
    // Compares the model with the three vectors. For an item it does not hold, indexOf gives the
    // size of the list, so each B must yield the length of inA, even where an A has the same place
    // in its own list.
    const auto check = [&] {
        expectConsistent(a->getSpecies(), inA, *a);
        expectConsistent(b->getSpecies(), inB, *b);
        // Built side by side, the two lists give their entries the same places.
        for (const Species* species : inB) ASSERT_EQ(a->getSpecies().indexOf(species), inA.size());
        for (const Species* species : inA) ASSERT_FALSE(b->getSpecies().contains(species));
        expectConsistent(model.getParameters(), parameters, model);
    };
    check();

    // A move from the middle, a move from the end, a deletion and a full reorder.
    const std::function<void()> edits[] = {
        [&] { inA[30]->moveToCompartment(*b); },
        [&] { inA[69]->moveToCompartment(*b); },
        [&] { parameters[10]->destroy(); },
        [&] { model.reorderComponents(reversed()); },
    };
    // Every round ends undone, so the vectors stay right without being touched. Since pointers are
    // compared, undoing the deletion has to bring back the same object, and the second check shows
    // that redo did not spoil the way back.
    for (const auto& edit : edits) {
        edit();
        history.undo(model);
        check();
        history.redo(model);
        history.undo(model);
        check();
    }

    // Done for good, the same edits leave each list as a vector would.
    inA[30]->moveToCompartment(*b);
    // A moved species goes to the end of its new list.
    inB.push_back(inA[30]);
    inA.erase(inA.begin() + 30);
    model.reorderComponents(reversed());
    std::ranges::reverse(parameters);
    // After the reversal, place 5 holds k64, as 69 - 5 = 64. It is destroyed in the model first
    // and then dropped from the vector that supplied the pointer.
    parameters[5]->destroy();
    parameters.erase(parameters.begin() + 5);
    check();
}

TEST_F(ModelTest, CompartmentQueriesTellChildrenFromDescendants) {
    Compartment* a = model.addCompartmentName(u"A");
    Compartment* b = a->addCompartmentName(u"B");
    a->addCompartmentName(u"C");
    Species* species = b->addCompartmentName(u"D")->addSpeciesName(u"my s");

    std::vector<std::u16string> names;
    a->getNamesInTree(names);
    // Depth first, with a parent before its children: D comes right after B, and A itself is left
    // out.
    EXPECT_THAT(names, ElementsAre(u"B", u"D", u"C"));
    EXPECT_EQ(a->getNumDescendantCompartments(), 3U);
    EXPECT_TRUE(b->isCompartmentNameInUse(u"D"));
    // D lies inside B, so its name is still free directly under A.
    EXPECT_FALSE(a->isCompartmentNameInUse(u"D"));
    // Blanks around the name are ignored, but the one inside it counts.
    EXPECT_EQ(species->getCompartment()->getNamedSpecies(u" my s "), species);
    EXPECT_EQ(b->getNamedSpecies(u"my s"), nullptr);
}

TEST_F(ModelTest, LoadedReactionsGetFreeNames) {
    std::vector<BoundPtr<Reaction>> held;
    std::vector<Reaction*> reactions;
    for (const char16_t* name : {u"UnnamedReaction_2", u"", u"", u"r.1", u"r.1", u"r.1_1"}) {
        // `held` keeps the reactions while the raw pointers are collected and handed to the model.
        reactions.push_back(held.emplace_back(makeFree<Reaction>(name)).get());
    }
    // Only the repeated 'r.1' brings a warning; the empty names are filled in silently.
    EXPECT_THAT(warningsOf([&] { model.setReactions(reactions); }), ElementsAre("Velorin:DuplicateReactionNameRename"));
    std::vector<std::u16string> names;
    for (const Reaction* reaction : model.getReactions()) names.push_back(reaction->getName());
    // An empty name is filled from its position: the second would be UnnamedReaction_2, which is
    // taken, so it gets a further _1, while the third is free to be UnnamedReaction_3. The second
    // 'r.1' becomes r.1_2 because r.1_1 stands later in the list, so names further on count as
    // taken too.
    EXPECT_THAT(names, ElementsAre(u"UnnamedReaction_2", u"UnnamedReaction_2_1", u"UnnamedReaction_3", u"r.1", u"r.1_2",
                                   u"r.1_1"));
}

TEST_F(ModelTest, DamagedListsCannotCorruptTheTree) {
    const auto outer = makeFree<Compartment>(u"outer");
    const auto inner = makeFree<Compartment>(u"inner");
    const auto stray = makeFree<Compartment>(u"stray");
    const auto species = makeFree<Species>(u"s");
    outer->setCompartments({inner.get()});
    outer->setSpecies({species.get()});
    // This would close a circle, with each compartment inside the other.
    EXPECT_EQ(errorOf([&] { inner->setCompartments({outer.get()}); }), "Velorin:InvalidObject");
    // The species and the inner compartment already have a place in `outer`, and neither may be
    // given a second one.
    EXPECT_EQ(errorOf([&] { inner->setSpecies({species.get()}); }), "Velorin:InvalidObject");
    EXPECT_EQ(errorOf([&] { model.setCompartments({inner.get()}); }), "Velorin:InvalidObject");

    model.setCompartments({outer.get()});
    model.setAllCompartments({stray.get(), inner.get(), inner.get()});
    // The flat list is brought into line with the tree: the stray is dropped, the repeated entry
    // is kept once and the missing outer compartment is added at the end.
    EXPECT_THAT(model.getAllCompartments().toVector(), ElementsAre(inner.get(), outer.get()));
}

/// Leaves a model in a state that no edit can bring about, but that forged bytes can describe.
struct Damage {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the tables capture nothing.
    void (*apply)(Model&);
};

void dropSolverOptions(Model& model) {
    for (auto* options : model.getActiveConfigSet()->getAllSolverOptions()) options->destroy();
}

// Damage that a load must cope with: the loaded model has to be usable afterwards, as opposed to
// the table further down.
const Damage kDamages[] = {
    {"NoSets",
     [](Model& model) {
         // Walks a copy of the list, because destroying a set takes it out of the list itself.
         for (ConfigurationSet* set : model.getConfigSets().toVector()) set->destroy();
     }},
    {"NoDefaultSet", [](Model& model) { model.getActiveConfigSet()->setNameInternal(u"other"); }},
    {"NoActiveSet", [](Model& model) { model.getActiveConfigSet()->setIsActive(false); }},
    {"ShortFlatList", [](Model& model) { model.removeFromAllCompartments(*model.getCompartments()[0]); }},
    {"NoSolverOptions", dropSolverOptions},
    {"WrongSolverOptions",
     [](Model& model) {
         dropSolverOptions(model);
         for (int i = 0; i < 5; ++i) {
             model.getActiveConfigSet()->setAllSolverOptions({new ConfigurationSetImplTauSolverOptions});
         }
     }},
};

/// Two of a kind with one name in one place, or a reaction that names a species its model lacks: a load
/// refuses these.
const Damage kRefused[] = {
    {"TwinSets", [](Model& model) { model.getConfigSets()[1]->setNameInternal(u"default"); }},
    {"TwinCompartments", [](Model& model) { model.getCompartments()[1]->setNameInternal(u"c"); }},
    {"TwinSpecies", [](Model& model) { model.getSpeciesAt(1)->setNameInternal(u"A"); }},
    {"TwinParameters", [](Model& model) { model.getParameters()[1]->setNameInternal(u"k"); }},
    {"NamelessCompartment", [](Model& model) { model.getCompartments()[0]->setNameInternal({}); }},
};

/// Shows, edits and empties the model, and undoes all that. Any of it may be refused.
void useInEveryWay(const kxArray& model) {
    // The identifier that errorOf returns is dropped, so a refused call does not end the sequence.
    const auto attempt = [](const auto&... arguments) { errorOf([&] { call(arguments...); }); };
    // Comes before the first edit, so that the loop at the end can undo all of them.
    call("Velorin.Transaction.addstack", model);
    for (const char* query : {"verify", "getstoichmatrix", "getSymbolTable", "findUnusedComponents"}) {
        attempt(query, model);
    }
    // If the copy is refused, the delete is never reached, so both fit in one attempt.
    errorOf([&] { call("delete", call("copyobj", model)); });
    attempt("addreaction", model, "c.A -> d.Z");
    attempt("addconfigset", model, "new", true);
    attempt("removeconfigset", model, "active");
    attempt("setactiveconfigset", model, "default");
    int count = 0;
    for (const char* list : {"ConfigSets", "Reactions", "Parameters", "Species", "Compartments"}) {
        // Held in a variable so that the array outlives the loop over its objects. It is read
        // before the edits, so copies made inside the loop are not visited in turn.
        const kxArray objects = get(model, list);
        for (const auto& object : objects.objects()) {
            const kxArray component = omCreateKCOSScalar(object);
            std::ostringstream shown;
            tessal::displayValue(shown, component);
            // Tried on every kind of component, including those that have no solver type to set.
            attempt("set", component, "SolverType", "ssa");
            attempt("copyobj", component, model, "force");
            // The counter runs on across all lists, so no two components are given the same new
            // name.
            attempt("rename", component, "name" + std::to_string(++count));
            attempt("delete", component);
        }
    }
    while (call("Velorin.Transaction.hasUndoRedo", model) == value(true)) call("Velorin.Transaction.undo", model);
}

// The damage tables pick items by place and rely on this content: compartments c and d, species A
// and B side by side in c, parameters k and j, and a second configuration set. Renaming j to 'k'
// or B to 'A' then makes exact twins.
kxArray makeModelToDamage() {
    const kxArray original = call("Velorin.Model", "m");
    call("addreaction", original, "c.A + c.B -> d.A", "ReactionRate", "k*c.A");
    call("addparameter", original, "k");
    call("addparameter", original, "j");
    call("addconfigset", original, "second");
    return original;
}

TEST(ForgedModels, LoadAndCanBeUsed) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        const kxArray original = makeModelToDamage();
        kxArray loaded;
        // Both the damage and the load may warn, and those warnings do not matter here.
        warningsOf([&] {
            damage.apply(native<Model>(original));
            loaded = call("Velorin.internal.deserialize", call("Velorin.internal.serialize", original));
        });
        // The sizes are read anew on each call, so the same lambda serves before and after the
        // edits.
        const auto lists = [&] {
            return std::pair(get(loaded, "Compartments").size(), get(loaded, "Parameters").size());
        };
        const auto before = lists();
        // ShortFlatList took c out of the flat list, yet both compartments must be there after
        // loading.
        EXPECT_GE(before.first, 2U);
        warningsOf([&] { useInEveryWay(loaded); });
        // Everything done in between has been undone, so the counts must be the same as before.
        EXPECT_EQ(lists(), before);
        call("delete", original);
        call("delete", loaded);
    }
}

TEST(ForgedModels, ThatNoEditCouldMakeAreRefusedAndLeaveNothing) {
    for (const Damage& damage : kRefused) {
        SCOPED_TRACE(damage.name);
        const kxArray original = makeModelToDamage();
        damage.apply(native<Model>(original));
        // Read from the parent before the load, to show afterwards that the refused model was not
        // left among the others.
        const kxArray models = get(get(original, "Parent"), "Models");
        // Serialized outside errorOf, so that the expected error can only come from the load.
        const kxArray bytes = call("Velorin.internal.serialize", original);
        EXPECT_EQ(errorOf([&] { call("Velorin.internal.deserialize", bytes); }), "Velorin:InvalidObject");
        EXPECT_EQ(get(get(original, "Parent"), "Models"), models);
        call("delete", original);
    }
}

// Neither the compartment nor the law belongs to a model, and a copy into such a parent must be
// refused with a user error.
TEST(FreeComponents, TakeNoCopies) {
    const auto compartment = makeFree<Compartment>(u"c");
    const auto law = makeFree<KineticLaw>(u"");
    EXPECT_EQ(errorOf([&] { makeFree<Species>(u"s")->initializeOnCopyToCompartment(*compartment); }),
              "Velorin:InvalidObject");
    EXPECT_EQ(errorOf([&] { makeFree<Compartment>(u"d")->initializeOnCopy(*compartment); }), "Velorin:InvalidObject");
    EXPECT_EQ(errorOf([&] { makeFree<Parameter>(u"k")->initializeOnCopy(*law); }), "Velorin:InvalidObject");
}

}  // namespace
