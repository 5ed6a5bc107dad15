/*
 * Builds small models through the native interface and checks what is derived from them as a
 * whole: the bundle of quantities, flags and matrices, the stoichiometric matrix, the child order
 * after a reorder is undone, and valid names for configuration sets. The fixture owns one model
 * per test, and storedIn() unpacks sparse matrices into triples so that values and storage order
 * are compared together.
 */
#include <gmock/gmock.h>

#include <boost/optional.hpp>

#include "model/Compartment.h"
#include "model/MiniCompileObject.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "support/Session.h"

namespace {

using namespace session;
using namespace qelcos;
using testing::ElementsAre;

/// Row, column and value of what a sparse matrix stores, in the order it does.
using Stored = std::vector<std::tuple<std::size_t, std::size_t, double>>;

// Entries of a column lie from starts[column] up to, not including, starts[column + 1]. Nothing is
// sorted or filtered, so an explicitly stored zero would show up as a triple.
Stored storedIn(const kxArray& matrix) {
    const auto& [starts, rows, values] = matrix.sparse();
    Stored stored;
    for (std::size_t column = 0; column < matrix.columns(); ++column) {
        for (auto i = starts[column]; i < starts[column + 1]; ++i) stored.emplace_back(rows[i], column, values[i]);
    }
    return stored;
}

class WholeModel : public testing::Test {
protected:
    ~WholeModel() override { call("delete", handle); }

    MiniCompileObject makeBundle() const {
        MiniCompileObject bundle;
        bundle.initialize(model);
        return bundle;
    }

    // Must precede model, which is a reference to the object behind this handle.
    const kxArray handle = call("Velorin.Model", "m");
    Model& model = native<Model>(handle);
};

TEST_F(WholeModel, BundleHasAllQuantitiesAndTheActiveRest) {
    Reaction* inactive = model.addReaction(u"A -> B");
    inactive->setActive(false);
    Parameter* own = inactive->addKineticLawAKLName(u"MassAction")->addParameterName(u"own");
    // With the only reaction inactive, there is no column to fill.
    EXPECT_TRUE(kxIsEmpty(makeBundle().reactantMatrix));

    Reaction* active = model.addReaction(u"B + A + 2 B -> A");
    Parameter* k = model.addParameterName(u"k");
    k->setConstantValue(false);
    model.getSpeciesAt(1)->setBoundaryCondition(true);

    const MiniCompileObject bundle = makeBundle();
    EXPECT_EQ(bundle.species, model.getAllSpecies());
    // The parameter of the inactive reaction's law is still listed, after those of the model and
    // before the compartment.
    EXPECT_THAT(bundle.parameters, ElementsAre(k, own, model.getCompartments().front()));
    EXPECT_THAT(bundle.reactions, ElementsAre(active));
    // The active reaction has no kinetic law; a null entry holds its place, keeping this list
    // parallel to the reactions.
    EXPECT_THAT(bundle.kineticLaws, ElementsAre(nullptr));
    // Species come first, then the parameters in the order above: A, B and k are 0, own and the
    // compartment are 1.
    EXPECT_THAT(bundle.constantFlags, ElementsAre(0, 0, 0, 1, 1));
    EXPECT_THAT(bundle.boundaryFlags, ElementsAre(0, 1));
    // The first reaction created A as row 0 and B as row 1. B occurs twice on the left, 1 + 2 = 3,
    // and is stored once as -3.
    EXPECT_EQ(storedIn(bundle.reactantMatrix), (Stored{{0, 0, -1}, {1, 0, -3}}));
    EXPECT_EQ(storedIn(bundle.productMatrix), (Stored{{0, 0, 1}}));
}

TEST_F(WholeModel, CoefficientsStayWithTheirSpeciesPastAnUnresolvedTerm) {
    // Unbinding A must drop only its own term: 3 stays with B and 5 with C instead of sliding to a
    // neighbour.
    model.addReaction(u"2 A + 3 B -> 5 C")->getExpressions().front()->setResolvedComponent(u"A", nullptr);
    EXPECT_EQ(storedIn(model.getStoichMatrixOneOutput()), (Stored{{1, 0, -3}, {2, 0, 5}}));
    EXPECT_EQ(storedIn(makeBundle().productMatrix), (Stored{{2, 0, 5}}));
}

TEST_F(WholeModel, WhatCancelsIsNotStored) {
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, far more than the genuine 1e-20 of C, so a
    // fixed absolute cutoff could not tell the two apart.
    model.addReaction(u"100.1 A + 200.2 A + 0.1 B + 0.2 B -> 100.1 A + 200.2 A + 0.3 B + 1e-20 C");
    EXPECT_EQ(storedIn(model.getStoichMatrixOneOutput()), (Stored{{2, 0, 1e-20}}));
}

TEST_F(WholeModel, UndoingAReorderRestoresTheHostChildrenToo) {
    ZBCOSAPI* set = model.getChildren().front();
    Parameter* a = model.addParameterName(u"a");
    Compartment* c = model.addCompartmentName(u"c");
    Parameter* b = model.addParameterName(u"b");
    Compartment* d = model.addCompartmentName(u"d");
    // The history starts after the four additions, so undo can only reach the reordering.
    call("Velorin.Transaction.addstack", handle);

    model.reorderComponents(std::vector<ModelComponent*>{d, c});
    model.reorderComponents(std::vector<ModelComponent*>{b, a});
    EXPECT_THAT(model.getChildren().toVector(), ElementsAre(set, c, d, b, a));
    call("Velorin.Transaction.undo", handle);
    EXPECT_THAT(model.getChildren().toVector(), ElementsAre(set, a, c, b, d));
    EXPECT_THAT(model.getParameters().toVector(), ElementsAre(a, b));
    call("Velorin.Transaction.redo", handle);
    EXPECT_THAT(model.getChildren().toVector(), ElementsAre(set, c, d, b, a));
}

TEST_F(WholeModel, ConfigurationSetsGetValidNames) {
    // The test adds no set of its own, so both names already get a suffix on a fresh model.
    EXPECT_EQ(model.getValidNameForComponent(u"active", bcomptype::ConfigurationSet, &model), u"active_1");
    EXPECT_EQ(model.getValidNameForComponent(u"default", bcomptype::ConfigurationSet, &model), u"default_1");
}

}  // namespace
