/*
 * Merges the records of a transaction into one summary of what was added, renamed, moved, changed
 * or deleted, and of whether a save is needed. The constructor makes two passes: the first gives
 * each record a role and collects the session IDs of deleted objects, the second merges by role.
 * Two passes are needed because a deletion must also silence the records that came before it. The
 * second pass casts statically on the strength of the role, so kindOf and merge have to agree on
 * which class each role stands for.
 */
#include "changes/ChangeBatch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <utility>

#include "toolbox/ClassAnswer.h"

namespace qelcos::EventDispatcher {

namespace {

namespace framework = TransactionFramework;

// True for classes derived from Kind as well, so the order of the tests below matters wherever a
// record fits several.
template <class Kind>
bool is(const framework::EventInfo& record) {
    return dynamic_cast<const Kind*>(&record) != nullptr;
}

using Role = ChangeBatch::Role;

Role componentRoleOf(const ObjectEvent& record) {
    if (is<InUseCount>(record)) return Role::InUseCount;
    if (is<ExpressionStatus>(record)) return Role::ExpressionStatus;
    if (is<VariantStatus>(record)) return Role::VariantStatus;
    if (is<DoseStatus>(record)) return Role::DoseStatus;
    if (is<EquationsChanged>(record)) return Role::EquationsChanged;
    if (is<ObjectMoved>(record)) return Role::Moved;
    if (is<ReorderEvent>(record)) return Role::Reorder;
    return Role::OtherComponentRecord;
}

// Looks at the record's class alone and not at its contents, since the constructor gets the answer
// through answerForClass.
ChangeBatch::Kind kindOf(const framework::EventInfo& record) {
    const bool isDeletion = is<framework::ObjectDeleted>(record);
    // Tested before the wider kinds, so such a record keeps this role whatever else it is.
    if (is<ExpressionLHSChange>(record)) return {isDeletion, Role::LhsChange};
    if (const auto* ofComponent = dynamic_cast<const ObjectEvent*>(&record)) {
        return {isDeletion, componentRoleOf(*ofComponent)};
    }
    if (is<framework::ObjectEvent>(record)) {
        return {isDeletion, is<framework::PropertyChanged>(record) ? Role::PropertyChanged : Role::OtherObjectRecord};
    }
    return {isDeletion, is<framework::FocusEvent>(record) ? Role::Focus : Role::Ignored};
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
    // The match is exact and in lower case; any type not listed, "Variant" included, leads to
    // Model.
    const auto pane = panes.find(type);
    return pane == panes.end() ? Model : pane->second;
}

}  // namespace

void SessionIndex::reserve(std::size_t count) {
    // Leaves the table less than three quarters full, with a power of two for its size: 95 entries
    // give 95 + 31 + 1 = 127 and so 128 slots, 96 give 129 and so 256.
    if (slots_.isTooFull(count)) slots_.rehash(std::bit_ceil(count + count / 3 + 1), homeOfSlot);
}

ChangeBatch::ChangeBatch(std::span<const std::unique_ptr<framework::EventInfo>> records) {
    std::vector<Role> roles;
    roles.reserve(records.size());
    RoleCounts counts{};
    for (const auto& record : records) {
        // Casting each record down, and again for each kind it is not, would cost more than the rest of its handling.
        const Kind kind = record ? answerForClass<kindOf>(*record) : Kind{false, Role::Ignored};
        // Noted before anything is merged: if record 0 changes a property of an object and record
        // 5 deletes it, the change is dropped.
        if (kind.isDeletion) deleted.insert(static_cast<const framework::ObjectEvent&>(*record).getSessionID());
        // A null record gets a role too, which keeps roles[i] in step with records[i].
        roles.push_back(kind.role);
        ++counts[static_cast<std::size_t>(kind.role)];
    }
    // A deletion alone calls for a save. Later, moves, reorders and framework object records do so
    // as well; statuses, counts, equations, focus and left-hand sides do not.
    saveNeeded = !deleted.empty();
    reserveFor(counts);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]) merge(*records[i], roles[i]);
    }
}

// The counts are upper bounds, as they include records of deleted objects, which merge leaves out.
void ChangeBatch::reserveFor(const RoleCounts& counts) {
    const auto count = [&](Role role) { return counts[static_cast<std::size_t>(role)]; };
    inUseCounts.reserve(count(Role::InUseCount));
    expressionStatuses.reserve(count(Role::ExpressionStatus));
    changedProperties.reserve(count(Role::PropertyChanged));
    added.reserve(count(Role::OtherObjectRecord));
}

void ChangeBatch::merge(const framework::EventInfo& record, Role role) {
    switch (role) {
    case Role::Ignored: return;
    // Kept even when its object has been deleted, unlike the object records below.
    case Role::LhsChange: lhsChanges.push_back(static_cast<const ExpressionLHSChange&>(record)); return;
    case Role::PropertyChanged:
    case Role::OtherObjectRecord: {
        const auto& ofObject = static_cast<const framework::ObjectEvent&>(record);
        // A deletion record stops here too, since its own ID is in the set; it never reaches
        // `added`.
        if (!deleted.contains(ofObject.getSessionID())) mergeFrameworkRecord(ofObject, role);
        return;
    }
    case Role::Focus: {
        const auto& focusEvent = static_cast<const framework::FocusEvent&>(record);
        // The highest enumerator wins, not the latest record. Model is the starting value, so any
        // focus record leaves a focus set.
        focus = std::max(focus.value_or(Focus::Model), getFocusOf(focusEvent.getFocus()));
        return;
    }
    // What is left are the roles from componentRoleOf, so the record is an ObjectEvent of this
    // namespace and the cast below holds.
    default: break;
    }
    // The records of components, which a large batch holds by the ten thousand, are merged here in one go.
    const auto& ofComponent = static_cast<const ObjectEvent&>(record);
    if (deleted.contains(ofComponent.getSessionID())) return;
    switch (role) {
    case Role::InUseCount: inUseCounts.add(ofComponent); return;
    case Role::ExpressionStatus: expressionStatuses.add(ofComponent); return;
    case Role::VariantStatus: variantStatuses.add(ofComponent); return;
    case Role::DoseStatus: doseStatuses.add(ofComponent); return;
    case Role::EquationsChanged: changedEquations.add(ofComponent); return;
    case Role::Moved:
        saveNeeded = true;
        moved.add(ofComponent);
        return;
    case Role::Reorder:
        saveNeeded = true;
        // One entry per add gathers the collection's name, so the object is recorded together with
        // what was reordered in it.
        reorderedCollections.add(ofComponent).insert(static_cast<const ReorderEvent&>(record).getCollectionName());
        return;
    default: return;
    }
}

void ChangeBatch::mergeFrameworkRecord(const framework::ObjectEvent& record, Role role) {
    saveNeeded = true;
    // Deletions were turned away in merge, so a framework record that changes no property counts
    // as an addition.
    if (role != Role::PropertyChanged) {
        added.add(record);
        return;
    }
    const auto& change = static_cast<const framework::PropertyChanged&>(record);
    const std::string_view property = change.getPropertyName();
    // A new name is kept apart from the other properties and does not appear in changedProperties.
    if (property == "Name") {
        renamed.add(record, change.getSendKcosEvent());
    } else {
        bool& tellHost = changedProperties.add(record).flag(property);
        // One change that is not to be sent silences the property for the whole batch: true,
        // false, true ends as false.
        tellHost = tellHost && change.getSendKcosEvent();
    }
}

}  // namespace qelcos::EventDispatcher
