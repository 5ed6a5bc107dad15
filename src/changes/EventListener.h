#pragma once

#include "toolbox/TransactionManager.h"

namespace qelcos::EventDispatcher {

/// Turns each committed, undone or redone batch of a model into notifications of the host's property
/// listeners and events for the web user interface, in a fixed order. Those who are told may delete
/// anything: an object that has died is skipped, and nothing follows the model's death.
class EventListener final : public TransactionFramework::EventListener {
public:
    void handleEvents(const ZBCOSAPI* key, std::span<const std::unique_ptr<TransactionFramework::EventInfo>> records,
                      const std::u16string& mode, TransactionFramework::UndoRedoStatus status) override;
};

}  // namespace qelcos::EventDispatcher
