#pragma once

#include "host/Runtime.h"
#include "platform/host/HostTesting.h"
#include "toolbox/TransactionManager.h"

/// A small bound class that is edited, undone, copied and saved the way a model's components are.
namespace toolbox_testing {

using namespace host_testing;
using namespace qelcos;
using namespace qelcos::TransactionFramework;

inline TransactionManager& manager() { return TransactionManager::getInstance(); }

/// A tree whose top is the undo key of all its nodes.
class Node final : public ZBCOSAPI {
public:
    Node() { ++alive; }
    ~Node() override;

    static BoundPtr<Node> make() { return BoundPtr<Node>(std::make_unique<Node>()); }
    static Node* of(const kcos::COSInterfacePtr& handle) { return static_cast<Node*>(getBoundObject(*handle)); }

    const char* getType() const override { return "node"; }
    const ZBCOSAPI* getUndoKey() const override { return parent() ? parent()->getUndoKey() : this; }
    void cleanupOnRemoveFromTree() override { cleanedUp.push_back(this); }

    /// A child's delete can be undone.
    void handleDelete() override;

    Node* parent() const { return getHolders().empty() ? nullptr : static_cast<Node*>(getHolders().front()); }
    Node* child(std::size_t index) const { return static_cast<Node*>(getChildren()[index]); }
    kxArray toArray() const { return omCreateKCOSScalar(releaseCOSInterfacePtr()); }

    /// Appends a child, a new one by default, as an edit that can be undone.
    Node* add(std::unique_ptr<Node> node = std::make_unique<Node>());

    /// A property write that can be undone. A negative "Value" is refused.
    void set(const char* property, const kxArray& value);
    kxArray get(const char* property) const { return omGetProperty(*releaseCOSInterfacePtr(), property); }
    double value() const { return kxGetScalar(get("Value")); }

    std::map<std::string, kxArray> values;
    ObjectRef<Node> favourite;
    std::vector<std::string> writes;
    int loads = 0;
    std::function<void()> onDestruction;

    static inline int alive = 0;
    /// Has a copy's list of children leave out the first of them, as a setter may refuse an object.
    static inline bool copiesLeaveOutTheFirstChild = false;
    static inline std::vector<const Node*> cleanedUp;
    static inline std::function<void(Node&)> onLoad;
};

/// Registers "tree.Node", notes every batch, and checks at the end that no node is left.
class NodeTest : public testing::Test {
protected:
    struct Listener final : EventListener {
        void handleEvents(const ZBCOSAPI* key, std::span<const std::unique_ptr<EventInfo>> records,
                          const std::u16string& mode, UndoRedoStatus status) override;

        /// Such as "undo: Value deleted".
        std::vector<std::string> batches;
        UndoRedoStatus lastStatus;
        std::function<void()> onBatch;
    };

    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> takeBatches() { return std::exchange(listener->batches, {}); }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    BoundPtr<Node> top;
};

}  // namespace toolbox_testing
