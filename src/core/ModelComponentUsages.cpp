#include <algorithm>
#include <boost/optional.hpp>

#include "core/ModelComponent.h"
#include "core/PropertyUsageMap.h"
#include "model/Model.h"
#include "reactions/Event.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/Dose.h"
#include "settings/Variant.h"

namespace qelcos {
namespace {

/// Asks those of the component's listeners that are of one kind, in the order of the model's list.
template <class Holder>
void recordListeners(PropertyUsageMap& usages, const ModelComponent& used, bcomptype type,
                     const IndexedList<Holder>& list) {
    std::vector<std::pair<std::size_t, const SymbolTableListener*>> ranked;
    for (const SymbolTableListener* listener : used.getListeners()) {
        if (listener->getHolder().getEnumType() != type) continue;
        ranked.emplace_back(list.indexOf(static_cast<const Holder*>(listener)), listener);
    }
    std::ranges::sort(ranked, {}, [](const auto& entry) { return entry.first; });
    for (const auto& [position, listener] : ranked) listener->recordUsages(usages, used);
}

template <class Holder>
void recordEachOnce(PropertyUsageMap& usages, const ModelComponent& used, const std::vector<Holder*>& holders) {
    IndexedList<const SymbolTableListener> asked;
    for (const SymbolTableListener* holder : holders) {
        if (asked.insertIfAbsent(holder)) holder->recordUsages(usages, used);
    }
}

}  // namespace

Usages ModelComponent::findUsages() { return findUsagesWithDoses({}); }

Usages ModelComponent::findUsagesWithDoses(std::vector<Dose*> doses) {
    return findUsagesWithDosesAndVariants(std::move(doses), {});
}

Usages ModelComponent::findUsagesWithDosesAndVariants(boost::optional<std::vector<Dose*>> doses,
                                                      std::vector<Variant*> variants) {
    errorIfObjectNotInModel();
    const Model& model = *getModel();
    PropertyUsageMap usages;
    recordListeners(usages, *this, bcomptype::Reaction, model.getReactions());
    recordListeners(usages, *this, bcomptype::Rule, model.getRules());
    recordListeners(usages, *this, bcomptype::Event, model.getEvents());
    recordListeners(usages, *this, bcomptype::Observable, model.getObservables());
    if (doses) recordEachOnce(usages, *this, *doses);
    recordEachOnce(usages, *this, variants);
    addTypeSpecificComponentReferences(usages);
    return {usages.getListeners(), usages.getTable()};
}

}  // namespace qelcos
