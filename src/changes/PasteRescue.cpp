#include "changes/PasteRescue.h"

#include <unordered_set>

#include "core/ExpressionBasedComponent.h"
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
#include "toolbox/PropertyWalk.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

namespace {

template <class T>
void removeFrom(ZBContainer<T>& container, ModelComponent& component) {
    container.remove(static_cast<T*>(&component));
}

/// Takes the component out of the list of its kind that its parent keeps.
void leaveParentList(ModelComponent& component) {
    ModelComponent* parent = component.getParent();
    if (auto* compartment = dynamic_cast<Compartment*>(&component); compartment && compartment->getOwner()) {
        return removeFrom(compartment->getOwner()->getCompartmentContainer(), component);
    }
    if (auto* law = dynamic_cast<KineticLaw*>(parent)) return removeFrom(law->getParameterContainer(), component);
    if (auto* holder = dynamic_cast<Compartment*>(parent)) return removeFrom(holder->getSpeciesContainer(), component);
    auto* model = dynamic_cast<Model*>(parent);
    if (!model) return;
    switch (component.getEnumType()) {
    case bcomptype::Compartment: return removeFrom(model->getCompartmentContainer(), component);
    case bcomptype::Parameter: return removeFrom(model->getParameterContainer(), component);
    case bcomptype::Reaction: return removeFrom(model->getReactionContainer(), component);
    case bcomptype::Rule: return removeFrom(model->getRuleContainer(), component);
    case bcomptype::Event: return removeFrom(model->getEventContainer(), component);
    case bcomptype::Observable: return removeFrom(model->getObservableContainer(), component);
    case bcomptype::Variant: return removeFrom(model->getVariantContainer(), component);
    case bcomptype::RepeatDose:
    case bcomptype::ScheduleDose: return removeFrom(model->getDoseContainer(), component);
    default: return;
    }
}

/// Makes a component free again wherever the paste has got it to, without freeing it.
void takeOut(ModelComponent& component) {
    // A stage that has forgotten its names has nothing to leave.
    if (component.getModel()) component.disconnectFromTree();
    leaveParentList(component);
    while (!component.getHolders().empty()) component.getHolders().front()->removeChild(&component);
    component.setParent(nullptr);
    if (auto* compartment = dynamic_cast<Compartment*>(&component)) compartment->setOwnerField(nullptr);
}

/// Lets go of the species that the paste added to a pasted compartment: those that a pasted reaction made
/// there. The pasted species that joined it have left it already.
void dropAddedSpecies(Compartment& compartment, const std::vector<const ZBCOSAPI*>& children) {
    const std::unordered_set<const ZBCOSAPI*> kept(children.begin(), children.end());
    for (Species* species : std::vector<Species*>(compartment.getSpecies().begin(), compartment.getSpecies().end())) {
        if (kept.contains(species)) continue;
        const BoundPtr<Species> dropped(species);
        compartment.getSpeciesContainer().remove(species);
        dropped->setParent(nullptr);
    }
}

/// A free component means nothing by the names in its expressions, and what they meant in the stage or the
/// target may be gone.
void forgetMeanings(ModelComponent& component) {
    auto* holder = dynamic_cast<ExpressionBasedComponent*>(&component);
    if (!holder) return;
    for (Expression* expression : holder->getExpressions()) {
        std::vector<std::u16string> tokens;
        expression->forEachToken(
            [&](const std::u16string& token, ModelComponent* /*meant*/) { tokens.push_back(token); });
        for (const std::u16string& token : tokens) expression->setResolvedComponent(token, nullptr);
    }
}

}  // namespace

PasteRescue::PasteRescue(const PasteItems& items) {
    for (const PasteItem& item : items) {
        // Parents before children, without a recursion as deep as the compartments nest.
        std::vector<ModelComponent*> pending{item.component};
        while (!pending.empty()) {
            ModelComponent& object = *pending.back();
            pending.pop_back();
            save(object, &object == item.component);
            const std::vector<ZBCOSAPI*> children = object.getChildren().toVector();
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                if (auto* component = dynamic_cast<ModelComponent*>(*child)) pending.push_back(component);
            }
        }
    }
}

PasteRescue::~PasteRescue() = default;

void PasteRescue::save(ModelComponent& object, bool isPasted) {
    Saved& saved = saved_.emplace_back();
    saved.object = BoundPtr<ModelComponent>(&object);
    saved.isPasted = isPasted;
    const std::vector<ZBCOSAPI*> children = object.getChildren().toVector();
    saved.children.assign(children.begin(), children.end());
    const kcos::COSInterface& host = *saved.object.handle();
    const walk::Plan& plan = walk::getPlan(host.getClass(), walk::Purpose::Save);
    // The child lists stand as they are; only what the paste rewrites is kept.
    for (const kcos::COSPropInfo* property : plan.properties) {
        if (!hasClassType(*property))
            saved.values.push_back(std::make_unique<PropertyValue>(*property, host.getNative()));
    }
    if (plan.userData) saved.values.push_back(std::make_unique<PropertyValue>(*plan.userData, host.getNative()));
}

void PasteRescue::takeBack(Model& target) noexcept {
    const std::size_t compartmentCount = target.getTotalNumCompartments();
    // A pasted compartment may hold pasted species by now: they leave it first.
    for (const bool compartments : {false, true}) {
        for (const Saved& saved : saved_) {
            if (!saved.isPasted || !saved.object) continue;
            if ((saved.object->getEnumType() == bcomptype::Compartment) != compartments) continue;
            // Each goes back as far as it can: the error that failed the paste is the one to report.
            try {
                const TransactionFramework::Savepoint savepoint;
                takeOut(*saved.object);
            } catch (...) {
            }
        }
    }
    // The reactions qualified their species when the pasted compartments made the target hold more than one.
    // Those leave without a delete, which would have given the plain names back.
    try {
        const TransactionFramework::Savepoint savepoint;
        target.updateReactionsIfMulticompartmentTransition(compartmentCount);
    } catch (...) {
    }
    for (Saved& saved : saved_) {
        if (!saved.object) continue;
        if (auto* compartment = dynamic_cast<Compartment*>(saved.object.get())) {
            dropAddedSpecies(*compartment, saved.children);
        }
        saved.object->setSymbolTable(nullptr);
        // A compartment in a pasted one took the stage's or the target's model for its parent, and a free one has
        // none: the model may be gone by the time its name is given back.
        if (!saved.isPasted && saved.object->getEnumType() == bcomptype::Compartment) saved.object->setParent(nullptr);
        saved.references = saved.object->surrenderReferences();
    }
}

void PasteRescue::restore() noexcept {
    // References first, so that forgetting a meaning reaches every reference that the paste made.
    for (Saved& saved : saved_) {
        if (saved.object) saved.object->adoptReferences(saved.references);
    }
    for (const Saved& saved : saved_) {
        if (saved.object) forgetMeanings(*saved.object);
    }
    const TransactionFramework::TransactionManager::UnrecordedScope unrecorded;
    for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
        if (!saved->object) continue;
        for (const auto& value : saved->values) {
            // As in taking back, a value that cannot be restored must not hide the error that failed the paste.
            try {
                const TransactionFramework::Savepoint savepoint;
                walk::fill(*saved->object.handle(), *value);
            } catch (...) {
            }
        }
    }
}

}  // namespace qelcos
