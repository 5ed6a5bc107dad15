// Setting a model up when it is made, loaded or copied, and checking what was stored.

#include <algorithm>

#include "changes/TransactionLambdaFactory.h"
#include "core/ExpressionBasedComponent.h"
#include "library/Root.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "settings/ConfigurationSet.h"
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"

namespace qelcos {

namespace {

// The link is made in both directions, since the model needs its parent and the root needs the
// model in its container.
void attachToRoot(Model& model) {
    Root* root = Root::getInstance();
    model.setParent(root);
    root->getModelContainer().append(&model);
}

}  // namespace

// One transaction spans the naming, the placing under the root and the first configuration set, so
// a single edit covers the making of a model. The nested call that adds the default set opens its
// own transaction inside this one.
void Model::initialize(std::u16string name) {
    auto edit = openTransaction(*this);
    recordAddition(*this, u"Delete model");
    setName(std::move(name));
    attachToRoot(*this);
    addConfigSetAndSetActiveFlag(kDefaultConfigSetName, true);
    edit->commit();
}

// Loading and copying share this path, which records no undo step. The stored parts must already
// be in their lists, for it walks the sets and the reactions.
void Model::initializeOnLoadAndCopy() {
    attachToRoot(*this);
    const auto active = std::ranges::find_if(getConfigSets(), &ConfigurationSet::getIsActive);
    // The first set with the active flag gives the name. With none flagged, the default name is
    // used.
    activeConfigSetName_ = active == getConfigSets().end() ? kDefaultConfigSetName : (*active)->getName();
    for (Reaction* reaction : getReactions()) {
        // A rate that is written by hand was resolved when its reaction came; a law writes its rate from the
        // names of a whole model.
        if (reaction->hasNonUnknownKineticLaw()) reaction->refreshOnArrivalOfModel();
    }
    for (ConfigurationSet* set : getConfigSets()) {
        // A set that came with its options keeps them; the others get a new default object.
        if (set->getSensitivityAnalysisOptions()) continue;
        set->setSensitivityAnalysisOptions(std::make_unique<ConfigurationSetSensitivityAnalysisOptions>().release());
    }
    buildSymbolTable();
}

// It reads the symbol table, so it has to run after the table is built. The first problem found is
// raised as an error, and nothing is repaired.
void Model::errorIfInconsistentOnLoad() const {
    if (const ModelComponent* unfiled = findUnfiledComponent()) {
        qelError("Velorin:InvalidObject", bmodel::StoredNameRepeated(describe(*unfiled)));
    }
    for (const Observable* observable : getObservables()) {
        if (getSymbolTable()->isObservableNameRivalled(*observable)) {
            qelError("Velorin:InvalidObject", bmodel::StoredObservableNameTaken(observable->getName()));
        }
    }
    for (const Reaction* reaction : getReactions()) {
        // Compares the species that were resolved with the number of terms. If 'A + B -> C' is
        // stored and the model lacks B, one reactant object stands against two reactants, and the
        // load is refused.
        const bool isWhole = reaction->getReactantObjects().size() == reaction->getNumReactants() &&
                             reaction->getProductObjects().size() == reaction->getNumProducts();
        if (!isWhole) {
            qelError("Velorin:InvalidObject",
                     bmodel::StoredTermUnresolved(reaction->getName(), reaction->getReactionString()));
        }
    }
}

void Model::initializeOnCopyToRoot(Root& /*root*/) { initializeOnLoadAndCopy(); }

}  // namespace qelcos
