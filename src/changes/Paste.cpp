#include "changes/Paste.h"

#include <algorithm>

#include "changes/ChangeMessages.h"
#include "changes/PasteNames.h"
#include "changes/PasteRescue.h"
#include "changes/PasteStage.h"
#include "core/Edit.h"
#include "core/ExpressionBasedComponent.h"
#include "core/QuantityComponent.h"
#include "host/Functions.h"
#include "model/Model.h"
#include "reactions/Reaction.h"

namespace qelcos {

namespace {

void errorUnlessFree(const std::vector<ModelComponent*>& components) {
    std::unordered_set<const ModelComponent*> seen;
    for (const ModelComponent* component : components) {
        // A compartment inside a free one has no parent, and is held all the same.
        if (component->getParent() || !component->getHolders().empty() || !seen.insert(component).second) {
            qelError("Velorin:InvalidObject", bmodel::PasteNeedsFreeComponents(describe(*component)));
        }
    }
}

void errorUnlessSpeciesHaveCompartments(const PasteItems& items, const ModelComponent& target) {
    for (const PasteItem& item : items) {
        if (item.component->getEnumType() != bcomptype::Species) continue;
        const std::u16string& name = item.component->getName();
        if (target.getEnumType() != bcomptype::Model && target.getEnumType() != bcomptype::Compartment) {
            qelError("Velorin:InvalidObject", bmodel::PasteSpeciesTarget(name, describe(target)));
        }
        if (item.parentName.empty()) qelError("Velorin:InvalidPasteData", bmodel::PasteSpeciesWithoutCompartment(name));
    }
}

/// A staged reaction whose rate names a compartment that comes along would find a species of the target answering
/// to that name, as a copy would.
void errorIfCompartmentsHidden(const PasteItems& items, const Model& target) {
    for (const PasteItem& item : items) {
        if (const auto* reaction = dynamic_cast<const Reaction*>(item.component)) {
            reaction->errorIfCompartmentHiddenIn(target);
        }
    }
}

/// Gives fresh UUIDs, and remembers what became of the old ones.
class UuidRenewal {
public:
    /// The component and then its descendants, each before its children. A list of what is left stands in for
    /// recursion, since compartments can nest deeper than the stack reaches.
    void renewTree(ModelComponent& top) {
        std::vector<ModelComponent*> pending{&top};
        while (!pending.empty()) {
            ModelComponent& component = *pending.back();
            pending.pop_back();
            if (!visited_.insert(&component).second) continue;
            const QelUuid fresh;
            const kxArray identity = kxCreateCellMatrix(
                2, 1, {kxCreateString(fresh.toString()), kxCreateDoubleScalar(component.getSessionID())});
            identities_.try_emplace(component.getUuid().toString(), identity);
            component.setUuid(fresh);
            const std::vector<ZBCOSAPI*> children = component.getChildren().toVector();
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                if (auto* below = dynamic_cast<ModelComponent*>(*child)) pending.push_back(below);
            }
        }
    }

    kxArray toHostMap() const {
        if (identities_.empty()) return {};
        std::vector<kxArray> keys;
        std::vector<kxArray> values;
        for (const auto& [oldUuid, identity] : identities_) {
            keys.push_back(kxCreateString(oldUuid));
            values.push_back(identity);
        }
        return inCallFcn("containers.Map", 1,
                         {kxCreateCellMatrix(identities_.size(), 1, std::move(keys)),
                          kxCreateCellMatrix(identities_.size(), 1, std::move(values))})
            .front();
    }

private:
    std::unordered_set<const ModelComponent*> visited_;
    std::map<std::string, kxArray> identities_;
};

kxArray renewUuids(const PasteItems& items) {
    UuidRenewal renewal;
    for (const PasteItem& item : items) renewal.renewTree(*item.component);
    return renewal.toHostMap();
}

void moveToTarget(const PasteItem& item, std::vector<ModelComponent*>& created) {
    const BoundPtr<ModelComponent> component(item.component);
    PasteStage::release(*component);
    if (auto* reaction = dynamic_cast<Reaction*>(component.get())) {
        const auto added = reaction->initializeOnCopy(*item.destination->getModel(), item.parentName);
        created.insert(created.end(), added.begin(), added.end());
    } else {
        placeComponent(*component, *item.destination);
    }
}

/// Quantities go first, so that the expressions find them.
void moveAllToTarget(PasteItems items, std::vector<ModelComponent*>& created) {
    std::stable_partition(items.begin(), items.end(), [](const PasteItem& item) {
        return dynamic_cast<const QuantityComponent*>(item.component) != nullptr;
    });
    for (const PasteItem& item : items) {
        if (item.destination) moveToTarget(item, created);
    }
}

/// What a staged holder means, as the stage reads it, for the same holder to mean in the target; and the calls that
/// it made where it was copied.
struct StagedMeanings {
    const ExpressionBasedComponent* holder;
    ExpressionBasedComponent::Meanings meanings;
    std::vector<std::u16string> calls;
    std::u16string description;
};

std::vector<StagedMeanings> findStagedMeanings(const PasteItems& items) {
    std::vector<StagedMeanings> staged;
    for (const PasteItem& item : items) {
        const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(item.component);
        if (!holder || !item.destination) continue;
        // On the stage, a compartment or a component that comes along may already answer to a function's name;
        // where the holder was copied, a name that meant no component was a call.
        const auto meant = [&](const std::u16string& name, const ModelComponent*) {
            return item.tokenUuids.contains(name);
        };
        staged.push_back({holder, holder->getMeanings(), holder->getWrittenCalls(meant), describe(*holder)});
    }
    return staged;
}

/// The pasted components and all that they hold.
std::unordered_set<const ModelComponent*> findPasted(const PasteItems& items) {
    std::unordered_set<const ModelComponent*> pasted;
    std::vector<const ModelComponent*> pending;
    for (const PasteItem& item : items) pending.push_back(item.component);
    while (!pending.empty()) {
        const ModelComponent* component = pending.back();
        pending.pop_back();
        if (!pasted.insert(component).second) continue;
        for (const ZBCOSAPI* child : component->getChildren().toVector()) {
            if (const auto* below = dynamic_cast<const ModelComponent*>(child)) pending.push_back(below);
        }
    }
    return pasted;
}

/// The names of what the paste brings, and of what it may make in the target: the compartments of its species and
/// what its equations name.
std::vector<std::u16string> namesArriving(const PasteItems& items) {
    std::vector<const ZBCOSAPI*> tops;
    std::vector<std::u16string> names;
    for (const PasteItem& item : items) {
        tops.push_back(item.component);
        addNamesSpelled(item.parentName, names);
    }
    return namesArrivingWith(tops, std::move(names));
}

/// In the target, a name that meant a component that comes along may be answered by one of the target's, which
/// outranks it there; and a name that the holder called may answer to a component.
void errorIfMeaningsChanged(const std::vector<StagedMeanings>& staged,
                            const std::unordered_set<const ModelComponent*>& pasted, const Model& target) {
    for (const auto& [holder, before, calls, description] : staged) {
        errorIfCopyHidesCalls(*holder, calls, description, target.getName(), Arrival::Paste);
        const auto after = holder->getMeanings().tokens;
        if (after.size() != before.tokens.size()) continue;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const ModelComponent* meant = before.tokens[i].second;
            const ModelComponent* means = after[i].second;
            if (means == meant || !pasted.contains(meant)) continue;
            qelError(
                "Velorin:PasteChangesMeaning",
                bmodel::PasteChangesMeaning(description, target.getName(), means ? describe(*means) : u"no component",
                                            after[i].first, describe(*meant)));
        }
    }
}

/// Gives the map of UUIDs. On failure the components have left the stage, which is gone, and the target.
kxArray pasteThroughStage(PasteItems items, ModelComponent& target, std::vector<ModelComponent*>& created,
                          PasteRescue& rescue) {
    // What the edits would warn of are passing states and placeholders.
    const tessal::WarningScope quiet([](const tessal::Warning&) { return true; });
    PasteStage stage;
    try {
        // Each edit here is taken back before the rescue takes out what the paste made.
        const TransactionFramework::Savepoint savepoint;
        stage.add(items, target);
        // Taken before the compartments that the paste makes for its species arrive.
        const CallersOfArrivals callers(target.getSymbolTable().get(), namesArriving(items));
        created = prepareNames(items, stage, target);
        errorIfCompartmentsHidden(items, *target.getModel());
        const std::vector<StagedMeanings> staged = findStagedMeanings(items);
        const std::unordered_set<const ModelComponent*> pasted = findPasted(items);
        kxArray uuidMap = renewUuids(items);
        stage.dissolve(items);
        moveAllToTarget(std::move(items), created);
        errorIfMeaningsChanged(staged, pasted, *target.getModel());
        callers.errorIfAnyHidden({}, target.getModel()->getName(), nullptr, Arrival::Paste);
        return uuidMap;
    } catch (...) {
        rescue.takeBack(*target.getModel());
        throw;
    }
}

}  // namespace

std::tuple<kxArray, std::vector<ModelComponent*>, Model*> paste(std::vector<ModelComponent*> components,
                                                                ModelComponent* target, const kxArray& pasteStruct) {
    if (!target) qelError("Velorin:InvalidObject", bmodel::PasteNeedsTarget());
    target->errorIfObjectNotInModel();
    errorUnlessFree(components);
    PasteItems items = readPasteData(components, pasteStruct);
    errorUnlessSpeciesHaveCompartments(items, *target);

    const BoundPtr<Model> model(target->getModel());
    PasteRescue rescue(items);
    // Rolled back by itself before the rescue restores what the rollback leaves.
    auto edit = openSavepoint(*model);
    std::vector<ModelComponent*> created;
    kxArray uuidMap;
    try {
        uuidMap = pasteThroughStage(std::move(items), *target, created, rescue);
    } catch (...) {
        edit.reset();
        rescue.restore();
        throw;
    }
    edit->setDescription(u"Paste");

    // The commit runs listeners, which may delete any of the results.
    const std::vector<BoundPtr<ModelComponent>> handles(created.begin(), created.end());
    edit->commit();
    created.clear();
    for (const auto& handle : handles) {
        if (handle) created.push_back(handle.get());
    }
    return {std::move(uuidMap), std::move(created), model.get()};
}

}  // namespace qelcos
