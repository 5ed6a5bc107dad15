#include "changes/ChangeBatch.h"

#include <algorithm>

namespace qelcos::EventDispatcher {

namespace {

namespace framework = TransactionFramework;

template <class Kind>
bool is(const framework::EventInfo& record) {
    return dynamic_cast<const Kind*>(&record) != nullptr;
}

ChangeBatch::Focus getFocusOf(std::string_view type) {
    using enum ChangeBatch::Focus;
    static const std::map<std::string_view, ChangeBatch::Focus> panes = {
        {"variant", Variants},         {"repeatdose", Doses},
        {"scheduledose", Doses},       {"configset", Configset},
        {"runtimeoptions", Configset}, {"compileoptions", Configset},
        {"ssasolver", Configset},      {"sensitivityanalysisoptions", Configset},
        {"etlsolver", Configset},      {"itlsolver", Configset},
        {"odesolver", Configset},
    };
    const auto pane = panes.find(type);
    return pane == panes.end() ? Model : pane->second;
}

}  // namespace

ChangeBatch::ChangeBatch(std::span<const std::unique_ptr<framework::EventInfo>> records) {
    for (const auto& record : records) {
        if (const auto* deletion = dynamic_cast<const framework::ObjectDeleted*>(record.get())) {
            deleted.insert(deletion->getSessionID());
        }
    }
    saveNeeded = !deleted.empty();
    for (const auto& record : records) {
        if (record) merge(*record);
    }
}

void ChangeBatch::merge(const framework::EventInfo& record) {
    if (const auto* lhsChange = dynamic_cast<const ExpressionLHSChange*>(&record)) {
        lhsChanges.push_back(*lhsChange);
    } else if (const auto* ofComponent = dynamic_cast<const ObjectEvent*>(&record)) {
        if (!deleted.contains(ofComponent->getSessionID())) mergeComponentRecord(*ofComponent);
    } else if (const auto* ofObject = dynamic_cast<const framework::ObjectEvent*>(&record)) {
        if (!deleted.contains(ofObject->getSessionID())) mergeFrameworkRecord(*ofObject);
    } else if (const auto* focusEvent = dynamic_cast<const framework::FocusEvent*>(&record)) {
        focus = std::max(focus.value_or(Focus::Model), getFocusOf(focusEvent->getFocus()));
    }
}

void ChangeBatch::mergeFrameworkRecord(const framework::ObjectEvent& record) {
    saveNeeded = true;
    const auto* change = dynamic_cast<const framework::PropertyChanged*>(&record);
    if (!change) {
        added.add(record);
    } else if (change->getPropertyName() == "Name") {
        renamed.add(record, change->getSendKcosEvent());
    } else {
        bool& tellHost = changedProperties.add(record).try_emplace(change->getPropertyName(), true).first->second;
        tellHost = tellHost && change->getSendKcosEvent();
    }
}

void ChangeBatch::mergeComponentRecord(const ObjectEvent& record) {
    if (is<InUseCount>(record)) {
        inUseCounts.add(record);
    } else if (is<ExpressionStatus>(record)) {
        expressionStatuses.add(record);
    } else if (is<VariantStatus>(record)) {
        variantStatuses.add(record);
    } else if (is<DoseStatus>(record)) {
        doseStatuses.add(record);
    } else if (is<EquationsChanged>(record)) {
        changedEquations.add(record);
    } else if (is<ObjectMoved>(record)) {
        saveNeeded = true;
        moved.add(record);
    } else if (const auto* reorder = dynamic_cast<const ReorderEvent*>(&record)) {
        saveNeeded = true;
        reorderedCollections.add(record).insert(reorder->getCollectionName());
    }
}

}  // namespace qelcos::EventDispatcher
