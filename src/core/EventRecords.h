// The records that components push of what a transaction changed, which the event listener turns into events.

#pragma once

#include <string>
#include <vector>

#include "core/ModelComponent.h"
#include "toolbox/EventInfo.h"

/// The library's own records of what a transaction changed.
namespace qelcos::EventDispatcher {

/// A record of one component, which is null once the component has been freed.
using ObjectEvent = TransactionFramework::EventOf<ModelComponent>;

/// A record that says nothing but its kind and its component.
template <class Kind>
class PlainEvent final : public ObjectEvent {
public:
    using ObjectEvent::ObjectEvent;
};

using ExpressionStatus = PlainEvent<struct ExpressionStatusKind>;
using InUseCount = PlainEvent<struct InUseCountKind>;
using ObjectMoved = PlainEvent<struct ObjectMovedKind>;
using EquationsChanged = PlainEvent<struct EquationsChangedKind>;
using VariantStatus = PlainEvent<struct VariantStatusKind>;
using DoseStatus = PlainEvent<struct DoseStatusKind>;

class ReorderEvent final : public ObjectEvent {
public:
    ReorderEvent(const ModelComponent* owner, std::string collection)
        : ObjectEvent(owner), collection_(std::move(collection)) {}

    const std::string& getCollectionName() const { return collection_; }

private:
    std::string collection_;
};

/// A component that an assignment writes to.
struct LhsEntry {
    ObjectRef<const ModelComponent> component;
    double sessionID;

    bool operator==(const LhsEntry& other) const { return sessionID == other.sessionID; }
};
using LhsEntries = std::vector<LhsEntry>;

class ExpressionLHSChange final : public ObjectEvent {
public:
    ExpressionLHSChange(const ModelComponent* holder, LhsEntries before, LhsEntries after)
        : ObjectEvent(holder), old_(std::move(before)), new_(std::move(after)) {}

    const LhsEntries& getOld() const { return old_; }
    const LhsEntries& getNew() const { return new_; }

private:
    LhsEntries old_;
    LhsEntries new_;
};

}  // namespace qelcos::EventDispatcher
