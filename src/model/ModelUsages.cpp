// Which of the model's reactions, rules, events and observables, and of the given doses and variants, use a component.

#include <algorithm>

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

void Model::recordUsers(PropertyUsageMap& usages, const ModelComponent& used, const std::vector<Dose*>* doses,
                        const std::vector<Variant*>& variants) const {
    recordListeners(usages, used, bcomptype::Reaction, getReactions());
    recordListeners(usages, used, bcomptype::Rule, getRules());
    recordListeners(usages, used, bcomptype::Event, getEvents());
    recordListeners(usages, used, bcomptype::Observable, getObservables());
    if (doses) recordEachOnce(usages, used, *doses);
    recordEachOnce(usages, used, variants);
}

}  // namespace qelcos
