/*
 * Implements the test class "tree.Node" from both sides: the native tree node with its undoable
 * edits, and the class and property descriptions through which the host reads, writes, copies and
 * loads it. A property set from the host runs through setValue, which records an undo step and
 * then calls setNativeValue, while copying and loading can write natively without one. The node
 * logs its writes, and the fixture's listener turns event batches into short texts that tests
 * compare.
 */
#include "platform/toolbox/Node.h"

namespace toolbox_testing {
namespace {

// The pointer became a void* as a ZBCOSAPI*, so it must be cast back to that type before it is
// narrowed to Node.
Node& asNode(void* native) { return static_cast<Node&>(*static_cast<ZBCOSAPI*>(native)); }

// An empty list still gives a typed array, 0 by 1, so the class is known even without elements.
kxArray toColumn(const std::vector<ZBCOSAPI*>& nodes) {
    kxArray array = omCreateKCOSMatrix(nodes.size(), 1, kcos::COSClass::getClass("tree.Node"));
    for (std::size_t i = 0; i < nodes.size(); ++i) omSetArrayElement(array, i, nodes[i]->releaseCOSInterfacePtr());
    return array;
}

/// Its name decides how it behaves.
class NodeProperty final : public kcos::COSPropInfo {
public:
    NodeProperty(std::string name, std::string word) : name_(std::move(name)), word_(std::move(word)) {}

    const char* getName() const override { return name_.c_str(); }
    const std::string& getTypeWord() const override { return word_; }
    bool hasSetter() const override { return true; }
    bool isCopyAllowed() const override { return name_ != "Identifier"; }
    bool isTransient() const override { return name_ == "Transient" || name_ == "Carried"; }
    bool isDependent() const override { return name_ == "Dependent" || name_ == "Carried"; }
    bool isListenerSetAllowed() const override { return name_ == "Value"; }
    bool isChildList() const override { return name_ == "Children"; }

    kcos::COSValue getValue(kcos::COSInterface& object) const override { return getNativeValue(object.getNative()); }
    void destroyValue(kcos::COSValue value) const noexcept override { getDataType().destroyValue(value); }
    kcos::COSValue getNativeValue(void* native) const override {
        return getConversion().fromKxArray(read(asNode(native)));
    }

    // Hands the children over as native pointers, which needs no host object for any of them.
    // False means that nothing was added and the value has to be read in the ordinary way.
    bool getNativeElements(void* native, std::vector<void*>& elements) const override {
        if (name_ != "Children") return false;
        for (ZBCOSAPI* child : asNode(native).getChildren().toVector()) elements.push_back(child);
        return true;
    }

    bool hasNativeElementsFiller() const override { return name_ == "Children"; }
    // The whole list counts as one write in the log, however many children it attaches. The
    // elements must be ZBCOSAPI pointers, as getNativeElements supplies them.
    void fillNativeElements(void* native, std::span<void* const> elements) const override {
        Node& node = asNode(native);
        node.writes.push_back(name_);
        for (void* child : elements.subspan(Node::copiesLeaveOutTheFirstChild ? 1 : 0)) {
            node.addChild(static_cast<ZBCOSAPI*>(child));
        }
    }

    void setValue(kcos::COSInterface& object, kcos::COSValue value) const override {
        ZBCOSAPI& node = *getBoundObject(object);
        const auto transaction = manager().createTransaction(node);
        // The undo step is made before the write, while the node still has its old value.
        transaction->push(TransactionManager::createUndoFcn(node, *this, false), u"Change property");
        try {
            setNativeValue(&node, value);
        } catch (...) {
            // A refused value changed nothing, so its undo step is taken back before the error
            // goes on to the caller.
            transaction->withdrawFirstClosure();
            throw;
        }
        // Pushed after the write has succeeded, so listeners hear of no change that was refused.
        transaction->push(std::make_unique<PropertyChanged>(&node, name_, true));
        transaction->commit();
    }

    void setNativeValue(void* native, kcos::COSValue value) const override {
        Node& node = asNode(native);
        const kxArray array = getConversion().toKxArray(value);
        // Logged before the value is checked, so a refused write appears in the log too.
        node.writes.push_back(name_);
        if (name_ == "Value" && kxGetScalar(array) < 0) kxErrMsgId("Test:Negative", Refused());
        if (name_ == "Children") {
            // Children are appended to those the node already has; the present list is not cleared
            // first.
            for (const auto& child : array.objects()) node.addChild(Node::of(child));
        } else if (name_ == "Favourite") {
            // An empty array clears the reference; of a longer one the first element counts.
            node.favourite = kxIsEmpty(array) ? nullptr : Node::of(array.objects()[0]);
        } else {
            node.values[name_] = array;
        }
    }

private:
    kxArray read(const Node& node) const {
        if (name_ == "Children") return toColumn(node.getChildren().toVector());
        if (name_ == "Favourite") return node.favourite ? node.favourite->toArray() : toColumn({});
        const auto found = node.values.find(name_);
        if (found != node.values.end()) return found->second;
        // A property that was never written reads as an empty array if it takes any value, and
        // otherwise as 0, so a new node's value() is 0.
        return word_ == "any" ? kxArray() : number(0);
    }

    std::string name_;
    std::string word_;
};

// Describes the class to the host. makeNative gives a node without a host object, whereas
// createInstance binds the new node to the one it is given.
class NodeClass final : public kcos::COSClassInfo, public NativeMaker {
public:
    std::unique_ptr<ZBCOSAPI> makeNative() const override { return std::make_unique<Node>(); }

    const char* getName() const override { return "Node"; }
    std::vector<std::string> getCarriedProperties() const override { return {"Carried"}; }
    void destroyInstance(void* native) const override { asNode(native).destroy(); }
    bool outlivesLastHandle(kcos::COSInterface& object) const override {
        return getBoundObject(object)->outliveLastHandle();
    }

    // UserData is registered first, although the property walk is expected to write it last.
    void defineClass(kcos::COSClassBuilder& builder) const override {
        builder.addPropertyInfo(std::make_unique<NodeProperty>("UserData", "any"));
        for (const char* name : {"Value", "Identifier", "Transient", "Dependent", "Carried"}) {
            builder.addPropertyInfo(std::make_unique<NodeProperty>(name, "double scalar"));
        }
        for (const char* name : {"Children", "Favourite"}) {
            builder.addPropertyInfo(std::make_unique<NodeProperty>(name, "tree.Node vector"));
        }
    }

    void* createInstance(kcos::COSInterface& object) const override {
        ZBCOSAPI* node = new Node;
        node->setCOSInterface(&object);
        return node;
    }

    void customLoad(kcos::COSInterface* object) const override {
        Node& node = *Node::of(object);
        // Counted before the hook runs, because the hook may raise an error to make the load fail.
        ++node.loads;
        if (Node::onLoad) Node::onLoad(node);
    }
};

// Names an event for the batch text. Whatever is neither a property change nor a focus event is
// taken to be an ObjectEvent without a check, so another kind of event needs its own branch above
// that cast.
std::string describe(const EventInfo& record) {
    if (const auto* change = dynamic_cast<const PropertyChanged*>(&record)) return change->getPropertyName();
    if (const auto* focus = dynamic_cast<const FocusEvent*>(&record)) return "focus=" + focus->getFocus();
    if (!static_cast<const ObjectEvent&>(record).getObject()) return "freed";
    return dynamic_cast<const ObjectAdded*>(&record) ? "added" : "deleted";
}

}  // namespace

// The children go first, while this object is still a whole Node. The callback runs before the
// count drops, so this node is still included in alive at that point.
Node::~Node() {
    destroyChildren();
    if (onDestruction) onDestruction();
    --alive;
}

// Deleting a child takes it out of the tree but keeps it alive for undo; a top has no holder and
// is deleted in the ordinary way. The transaction must be opened before the removal, since a
// detached node would be its own undo key and the step would miss the tree's history.
void Node::handleDelete() {
    Node* const holder = parent();
    if (!holder) return ZBCOSAPI::handleDelete();
    const auto transaction = manager().createTransaction(*this);
    transaction->push(std::make_unique<ObjectDeleted>(this));
    // The closure owns the node: if it is dropped without running, the node is freed with it. The
    // shared pointer around the unique one lets the closure be copied. Undo goes through add,
    // which records the opposite step in turn.
    transaction->push(
        [holder, owned = std::make_shared<std::unique_ptr<Node>>(this)] { holder->add(std::move(*owned)); },
        u"Restore deleted node");
    disconnectFromTree();
    destroyCOSInterface();
    holder->removeChild(this);
    transaction->commit();
}

// The tree takes over the node through a raw pointer. The undo step destroys it again and reports
// to listeners that it was added.
Node* Node::add(std::unique_ptr<Node> node) {
    Node* const added = node.release();
    addChild(added);
    manager().push(*this, {[added] { added->destroy(); }, std::make_unique<ObjectAdded>(added)}, u"Delete node");
    return added;
}

// Goes through the host, and so through setValue with its undo step, unlike a direct change to the
// values map.
void Node::set(const char* property, const kxArray& value) {
    omSetProperty(*releaseCOSInterfacePtr(), property, value);
}

void NodeTest::Listener::handleEvents(const ZBCOSAPI* /*key*/, std::span<const std::unique_ptr<EventInfo>> records,
                                      const std::u16string& mode, UndoRedoStatus status) {
    std::string batch = fl::i18n::to_string(mode) + ':';
    for (const auto& record : records) batch += ' ' + describe(*record);
    batches.push_back(std::move(batch));
    lastStatus = status;
    // The action is cleared before it runs, so it happens once even if it causes another batch
    // itself.
    if (const auto action = std::exchange(onBatch, nullptr)) action();
}

void NodeTest::SetUp() {
    kcos::omGetGlobalPackage("tree").addClass(std::make_unique<NodeClass>());
    ZBCOSAPI::registerHostClass(typeid(Node), "tree.Node");
    manager().registerEventListener(listener);
    top = Node::make();
}

// The static members outlive a test, so they are reset here; onLoad may also refer to locals of
// the test that set it. The count is checked before the session ends, so a node that only the end
// of the session would free still fails the test.
void NodeTest::TearDown() {
    manager().unregisterEventListener(listener);
    Node::onLoad = nullptr;
    Node::copiesLeaveOutTheFirstChild = false;
    Node::cleanedUp.clear();
    top = {};
    EXPECT_EQ(Node::alive, 0);
    tessal::endSession();
}

}  // namespace toolbox_testing
