#include "changes/PasteStage.h"

#include "core/Checks.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/Dose.h"
#include "settings/Variant.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

namespace {

using NamespaceId = SymbolTable::NamespaceId;

ModelComponent* findByName(const SymbolTable& table, const std::u16string& name, NamespaceId id) {
    return table.findInNamespace(bracketNameIfNotValidIdentifier(name), id);
}

/// The names that mean something else on the stage than they did where the expressions were copied.
std::vector<std::u16string> findMisleadingNames(const PasteItem& item) {
    const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(item.component);
    if (!holder) return {};
    std::vector<std::u16string> names;
    for (const auto& [token, uuid] : item.tokenUuids) {
        for (const ModelComponent* meant : holder->resolveObject(token)) {
            if (meant->getEnumType() != bcomptype::Species && meant->getUuid().toString() != uuid) {
                names.push_back(meant->getName());
            }
        }
    }
    return names;
}

}  // namespace

void placeComponent(ModelComponent& component, ModelComponent& parent) {
    Model& model = *parent.getModel();
    switch (component.getEnumType()) {
    case bcomptype::Compartment: return static_cast<Compartment&>(component).initializeOnCopy(parent);
    case bcomptype::Species:
        return static_cast<Species&>(component).initializeOnCopyToCompartment(static_cast<Compartment&>(parent));
    case bcomptype::Parameter: return static_cast<Parameter&>(component).initializeOnCopy(parent);
    case bcomptype::Event: return static_cast<Event&>(component).initializeOnCopy(model);
    case bcomptype::Rule: return static_cast<Rule&>(component).initializeOnCopy(model);
    case bcomptype::Observable: return static_cast<Observable&>(component).initializeOnCopyToModel(model);
    case bcomptype::Variant: return static_cast<Variant&>(component).initializeOnCopy(model);
    case bcomptype::RepeatDose:
    case bcomptype::ScheduleDose: return static_cast<Dose&>(component).initializeOnCopy(model);
    default: return;
    }
}

PasteStage::PasteStage() : model_(std::make_unique<Model>()) {
    model_->setNameInternal(u"temporary model for pasting");
}

void PasteStage::add(const PasteItems& items, const ModelComponent& target) {
    std::unordered_set<std::u16string> pastedReactions;
    for (const PasteItem& item : items) {
        if (item.component->getEnumType() == bcomptype::Reaction) pastedReactions.insert(item.component->getName());
    }

    // Compartments go first, so that species of their names join them whatever the order.
    for (const PasteItem& item : items) {
        if (item.component->getEnumType() == bcomptype::Compartment) stage(*item.component, *model_);
    }
    for (const PasteItem& item : items) {
        const bcomptype type = item.component->getEnumType();
        if (type == bcomptype::Compartment) continue;
        if (type == bcomptype::Species) {
            stage(*item.component, getCompartment(item.parentName));
        } else if (type == bcomptype::Parameter && !item.parentName.empty()) {
            addParameter(item, pastedReactions);
        } else if (type != bcomptype::Reaction) {
            stage(*item.component, *model_);
        }
    }
    // Reactions come last, so that their equations find the pasted species and compartments.
    for (const PasteItem& item : items) {
        if (item.component->getEnumType() == bcomptype::Reaction) addReaction(item, *target.getModel());
    }
    addShieldingSpecies(items, target);
}

PasteStage::~PasteStage() = default;

Model& PasteStage::getModel() const { return *model_; }

SymbolTable& PasteStage::getTable() const { return *model_->getSymbolTable(); }

Compartment& PasteStage::getCompartment(const std::u16string& name) {
    ModelComponent* found = findByName(getTable(), name, NamespaceId::Compartments);
    return found ? static_cast<Compartment&>(*found) : *model_->addCompartmentName(name);
}

KineticLaw& PasteStage::addPlaceholderKineticLaw() {
    return *model_->addReaction(u"null -> null")->addKineticLawAKLName(u"Unknown");
}

void PasteStage::namePlaceholder(KineticLaw& law, const std::u16string& name) {
    ModelComponent* namesake = findByName(getTable(), name, NamespaceId::Reactions);
    if (namesake && namesake != law.getReaction()) namesake->destroy();
    law.getReaction()->rename(name);
}

void PasteStage::addParameter(const PasteItem& item, const std::unordered_set<std::u16string>& pastedReactions) {
    KineticLaw*& law = placeholderLaws_[item.parentName];
    if (!law) {
        law = &addPlaceholderKineticLaw();
        Reaction& placeholder = *law->getReaction();
        // A reaction that is pasted too has the better claim to its name.
        placeholder.setName(STDStringHelpers::getValidName(item.parentName, [&](const std::u16string& name) {
            return !pastedReactions.contains(name) &&
                   (name == placeholder.getName() || !model_->isReactionNameInUse(name));
        }));
    }
    stage(*item.component, *law);
}

void PasteStage::stage(ModelComponent& component, ModelComponent& parent) {
    // A compartment's whole tree shares one scope of names.
    std::vector<ModelComponent*> members{&component};
    if (auto* compartment = dynamic_cast<Compartment*>(&component)) {
        const auto subtree = compartment->getSubtree();
        members.assign(subtree.begin(), subtree.end());
    }
    std::unordered_set<std::u16string> taken;
    for (const ModelComponent* member : members) taken.insert(member->getName());
    // A namesake staged before it keeps its name; this one takes the name that a namesake in the target
    // would give it.
    for (ModelComponent* member : members) {
        const auto isFree = [&](const std::u16string& name) {
            return passes([&] { getTable().errorIfDuplicateName(name, member->getEnumType(), &parent); });
        };
        if (isFree(member->getName())) continue;
        const std::u16string name = STDStringHelpers::getValidName(
            member->getName(),
            [&](const std::u16string& candidate) { return !taken.contains(candidate) && isFree(candidate); });
        taken.insert(name);
        member->setNameInternal(name);
    }
    placeComponent(component, parent);
}

void PasteStage::addReaction(const PasteItem& item, const Model& targetModel) {
    auto& reaction = static_cast<Reaction&>(*item.component);
    const auto& compartments = targetModel.getCompartments();
    const std::u16string fallback = compartments.empty() ? u"unnamed" : compartments.front()->getName();
    // Joining a model tests no name.
    reaction.setNameInternal(getTable().getCopyName(reaction, {model_.get()}));
    reaction.initializeOnCopy(*model_, item.parentName.empty() ? fallback : item.parentName);
}

/// A plain name means a species before anything else, and nothing when two species have it. So a species
/// in a holding compartment keeps a token from following the rename of a component that it never meant,
/// and has a token qualified that would be ambiguous in the target.
void PasteStage::addShieldingSpecies(const PasteItems& items, const ModelComponent& target) {
    Compartment& holding =
        getCompartment(STDStringHelpers::getValidName(u"compartment", [&](const std::u16string& name) {
            return name != target.getName() &&
                   passes([&] { getTable().errorIfDuplicateName(name, bcomptype::Compartment, model_.get()); });
        }));
    const auto shield = [&](const std::u16string& name) {
        // Not every name of a parameter or an observable will do for a species; those stay unshielded.
        if (!holding.getNamedSpecies(name)) passes([&] { holding.addSpeciesName(name); });
    };
    for (const PasteItem& item : items) std::ranges::for_each(findMisleadingNames(item), shield);
    for (const Species* species : model_->getAllSpecies()) {
        if (findByName(*target.getSymbolTable(), species->getName(), NamespaceId::Species)) shield(species->getName());
    }
}

void PasteStage::dissolve(const PasteItems& items) {
    for (const PasteItem& item : items) {
        if (auto* listener = dynamic_cast<SymbolTableListener*>(item.component)) listener->detachListeners();
    }
    getTable().clearModel();
}

void PasteStage::release(ModelComponent& component) {
    component.setSymbolTable(nullptr);
    component.setParent(nullptr);
    if (auto* compartment = dynamic_cast<Compartment*>(&component)) compartment->setOwnerField(nullptr);
    component.getHolders().front()->removeChild(&component);
}

}  // namespace qelcos
