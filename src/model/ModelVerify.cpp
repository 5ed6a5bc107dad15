// Verifying the model, with or without a configuration set, doses and variants.

#include <boost/optional.hpp>

#include "model/MiniCompileObject.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "settings/ConfigurationSet.h"
#include "settings/Dose.h"
#include "settings/Variant.h"
#include "toolbox/CompileManager.h"

namespace qelcos {
namespace {

// Verifies a model by compiling it with a configuration set and the chosen variants and doses,
// without building equations. The entry methods differ in what they do when something is left out:
// some fill in the active variants or doses, others use only what was given. Apart from a call
// without a list, which goes to verifyModel, they pass through verifyWith, which settles the set,
// and end in Model::verify.
struct Modifiers {
    std::vector<Variant*> variants;
    std::vector<Dose*> doses;
};

/// Raises unless the list holds variants only or doses only.
Modifiers classify(const std::vector<ModelComponent*>& list) {
    Modifiers modifiers;
    for (ModelComponent* component : list) {
        if (auto* variant = dynamic_cast<Variant*>(component)) modifiers.variants.push_back(variant);
        if (auto* dose = dynamic_cast<Dose*>(component)) modifiers.doses.push_back(dose);
    }
    // An entry of another kind, or a null one, lands in neither list. Two variants and one dose
    // give sizes 2 and 1 against 3, which raises; an empty list passes, as 0 equals 0.
    if (modifiers.variants.size() != list.size() && modifiers.doses.size() != list.size()) {
        qelError("Velorin:InvalidVerifyArguments", bmodel::InvalidVerifyArguments());
    }
    return modifiers;
}

[[noreturn]] void errorSetNotAttached(const Model& model) {
    qelError("Velorin:VerifyConfigSetNotAttached", bmodel::VerifyConfigSetNotAttached(model.getName()));
}

void verifyWith(Model& model, ConfigurationSet* set, const Modifiers& modifiers) {
    // No set means the model's active one; if there is none either, the next line raises and never
    // returns, so the set can be dereferenced after it.
    if (!set) set = model.getActiveConfigSet();
    if (!set) errorSetNotAttached(model);
    model.verify(*set, &modifiers.variants, &modifiers.doses);
}

}  // namespace

void Model::verify(ConfigurationSet& set, const std::vector<Variant*>* variants, const std::vector<Dose*>* doses) {
    // The object is compared and not just its name, so a set of another model that happens to have
    // the same name is refused.
    if (getConfigSetByName(set.getName()) != &set) errorSetNotAttached(*this);
    std::unique_ptr<MiniCompileObject> bundle;
    std::unique_ptr<CompileData> data;
    // What the compile produces is dropped on return; a caller learns of a problem only through a
    // raised error.
    getMiniCompileManager().compile(*this, set, variants, doses, /*buildEquations=*/false, bundle, data);
}

void Model::verifyWithConfigSet(ConfigurationSet* set) {
    Modifiers active;
    fillActiveVariants(active.variants);
    fillActiveDoses(active.doses);
    verifyWith(*this, set, active);
}

void Model::verifyWithDosesOrVariants(boost::optional<std::vector<ModelComponent*>> list) {
    if (!list) return verifyModel();
    Modifiers modifiers = classify(*list);
    // The kind that was not given is filled with the active ones. An empty list counts as having
    // no doses, so it runs with the active doses and no variants.
    if (modifiers.doses.empty()) {
        fillActiveDoses(modifiers.doses);
    } else {
        fillActiveVariants(modifiers.variants);
    }
    verifyWith(*this, nullptr, modifiers);
}

void Model::verifyWithConfigSetAndDosesOrVariants(ConfigurationSet* set,
                                                  boost::optional<std::vector<ModelComponent*>> list) {
    // Unlike the method above, a given list is used alone. Without a list, the active doses are
    // used, but no active variants.
    if (list) return verifyWith(*this, set, classify(*list));
    Modifiers activeDoses;
    fillActiveDoses(activeDoses.doses);
    verifyWith(*this, set, activeDoses);
}

void Model::verifyWithConfigSetVariantsAndDoses(ConfigurationSet* set, boost::optional<std::vector<Variant*>> variants,
                                                boost::optional<std::vector<Dose*>> doses) {
    // A missing list means none of that kind; nothing active is filled in except the set, if that
    // is null.
    verifyWith(*this, set, {variants.value_or(std::vector<Variant*>()), doses.value_or(std::vector<Dose*>())});
}

}  // namespace qelcos
