#include "changes/PasteNames.h"

#include "changes/PasteStage.h"
#include "core/Checks.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "settings/Variant.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

namespace {

class NameSettler {
public:
    NameSettler(PasteStage& stage, ModelComponent& target)
        : stage_(stage), target_(target), model_(*target.getModel()) {}

    std::vector<ModelComponent*> settle(PasteItems& items) {
        const bool gathersSpecies = target_.getEnumType() == bcomptype::Compartment;
        for (const PasteItem& item : items) {
            pasted_.insert(item.component);
            if (const auto* variant = dynamic_cast<const Variant*>(item.component)) {
                for (const VariantQuad& row : variant->getContent())
                    rowNames_.insert(withoutUnneededBrackets(row.name));
            }
        }
        for (PasteItem& item : items) {
            if (auto* parameter = dynamic_cast<Parameter*>(item.component)) {
                item.destination = &settleParameter(*parameter);
            } else if (auto* compartment = dynamic_cast<Compartment*>(item.component)) {
                for (Compartment* member : compartment->getSubtree()) updateName(*member, model_, stage_.getModel());
                item.destination = &target_;
            } else if (auto* species = dynamic_cast<Species*>(item.component)) {
                if (!gathersSpecies) item.destination = settleSpecies(*species);
            } else if (item.component->getParent()) {
                updateName(*item.component, model_, stage_.getModel());
                item.destination = &model_;
            }
        }
        if (gathersSpecies) gatherSpecies(items);
        // Pasted variants name the gathered parameters through their reaction.
        if (gatheringLaw_) stage_.namePlaceholder(*gatheringLaw_, getTargetLaw()->getReaction()->getName());
        return std::move(created_);
    }

private:
    /// Null unless the target is a kinetic law or a reaction, which gets a law if it has none.
    KineticLaw* getTargetLaw() {
        auto* reaction = dynamic_cast<Reaction*>(&target_);
        if (!reaction) return dynamic_cast<KineticLaw*>(&target_);
        if (!reaction->getKineticLaw()) created_.push_back(reaction->addKineticLawAKLName(u"Unknown"));
        return reaction->getKineticLaw();
    }

    ModelComponent& settleParameter(Parameter& parameter) {
        KineticLaw* law = getTargetLaw();
        if (!law) {
            updateName(parameter, model_, stage_.getModel());
            parameter.moveToModel(stage_.getModel());
            return model_;
        }
        if (!gatheringLaw_) gatheringLaw_ = &stage_.addPlaceholderKineticLaw();
        updateName(parameter, *law, *gatheringLaw_);
        parameter.moveToKineticLaw(*gatheringLaw_);
        return *law;
    }

    /// The compartment of the target's model that is named like the species' own; null when that one is
    /// pasted too and takes the species along.
    ModelComponent* settleSpecies(Species& species) {
        Compartment& staged = *species.getCompartment();
        for (const Compartment* level = &staged; level; level = level->getOwner()) {
            if (pasted_.contains(level)) return nullptr;
        }
        ModelComponent* compartment = model_.getSymbolTable()->findInNamespace(
            bracketNameIfNotValidIdentifier(staged.getName()), SymbolTable::NamespaceId::Compartments);
        if (!compartment) compartment = created_.emplace_back(model_.addCompartmentName(staged.getName()));
        updateName(species, *compartment, staged);
        return compartment;
    }

    void gatherSpecies(PasteItems& items) {
        for (PasteItem& item : items) {
            auto* species = dynamic_cast<Species*>(item.component);
            if (!species) continue;
            Compartment& gathering = stage_.getCompartment(target_.getName());
            updateName(*species, target_, gathering);
            species->moveToCompartment(gathering);
            item.destination = &target_;
        }
    }

    /// Renames the component unless its name is free both below `parent` in the target and below the parent
    /// that it is about to get on the stage.
    void updateName(ModelComponent& component, const ModelComponent& parent, const ModelComponent& stagingParent) {
        const auto isFreeBelow = [&](const ModelComponent& scope, const std::u16string& name) {
            return passes([&] { scope.getSymbolTable()->errorIfDuplicateName(name, component.getEnumType(), &scope); });
        };
        const ModelComponent& presentParent = *component.getParent();
        const bool moves = &presentParent != &stagingParent;
        const std::u16string& name = component.getName();
        if (isFreeBelow(parent, name) && (!moves || isFreeBelow(stagingParent, name))) return;

        // A pasted variant's row that names a law's parameter by a name that is free on the stage means another
        // component of the target; under the new name, the row would follow this one.
        const auto* law = dynamic_cast<const KineticLaw*>(&presentParent);
        const auto isSpelledByRow = [&](const std::u16string& candidate) {
            return law && law->getReaction() &&
                   rowNames_.contains(
                       withoutUnneededBrackets(bracketNameIfNotValidIdentifier(law->getReaction()->getName()) + u"." +
                                               bracketNameIfNotValidIdentifier(candidate)));
        };
        const auto isFree = [&](const std::u16string& candidate) {
            return isFreeBelow(parent, candidate) && isFreeBelow(stagingParent, candidate) &&
                   (!moves || isFreeBelow(presentParent, candidate)) && !isSpelledByRow(candidate);
        };
        std::size_t& lastSuffix = lastSuffixes_[{parent.getSessionID(), component.getEnumType(), name}];
        component.rename(STDStringHelpers::getNextValidName(name, isFree, lastSuffix));
    }

    PasteStage& stage_;
    ModelComponent& target_;
    Model& model_;
    std::unordered_set<const ModelComponent*> pasted_;
    std::unordered_set<std::u16string> rowNames_;
    KineticLaw* gatheringLaw_ = nullptr;
    std::vector<ModelComponent*> created_;

    /// Lets each of many namesakes go on where the last one found its name.
    std::map<std::tuple<double, bcomptype, std::u16string>, std::size_t> lastSuffixes_;
};

}  // namespace

std::vector<ModelComponent*> prepareNames(PasteItems& items, PasteStage& stage, ModelComponent& target) {
    return NameSettler(stage, target).settle(items);
}

}  // namespace qelcos
