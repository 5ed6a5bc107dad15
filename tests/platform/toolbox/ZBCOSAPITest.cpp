/*
 * Checks how long bound objects live and what their handles and references see. Child lists and
 * BoundPtr handles keep a node alive, while an ObjectRef merely follows it and turns null when it
 * is freed. Destroying a node takes its descendants along even if handles to them remain, and
 * undoing a delete brings back the same nodes under new handles. The references to a node can also
 * be surrendered and adopted by another node, and later tests check that this holds whatever
 * references came and went before.
 */
#include <gmock/gmock.h>

#include "platform/toolbox/Node.h"

namespace toolbox_testing {
namespace {

using testing::ElementsAre;
using BoundObject = NodeTest;

TEST_F(BoundObject, LivesWhileAListOrAHandleRefersToIt) {
    // A short child list and a long one, whose children keep their places in it.
    for (const std::size_t others : {0, 60}) {
        SCOPED_TRACE(others);
        const BoundPtr<Node> parent = Node::make();
        for (std::size_t count = 0; count < others; ++count) parent->add();
        Node* first = parent->add();
        const BoundPtr<Node> second(parent->add());
        // Lists the same node twice, so it takes two removals to get it out of parent, and holder
        // keeps yet another entry.
        parent->addChild(first);
        const BoundPtr<Node> holder = Node::make();
        holder->addChild(first);
        parent->moveChild(first, 0);
        EXPECT_EQ(parent->getChildren().indexOf(first), 0U);
        // Now the later entry of the two is the one that was added first.
        parent->moveChild(first, others + 3);
        EXPECT_EQ(parent->getChildren().indexOf(first), others + 1);
        parent->removeChild(first);
        EXPECT_EQ(parent->getChildren().indexOf(first), others + 1);
        EXPECT_EQ(parent->getChildren().toVector().back(), first);
        EXPECT_EQ(parent->getChildren().indexOf(second.get()), others);

        const ObjectRef<Node> reference(first);
        holder->removeChild(first);
        // Removes the last entry of first, and with no handle left on it the node is freed and the
        // reference turns null.
        parent->removeChild(first);
        EXPECT_FALSE(reference);
        parent->removeChild(second.get());
        // No list has this node any more, but the handle still keeps it.
        EXPECT_TRUE(second);
        EXPECT_EQ(parent->getChildren().size(), others);
    }
}

TEST_F(BoundObject, TakesItsDescendantsAndTheirHandlesWithIt) {
    const BoundPtr<Node> grandchild(top->add()->add());
    // The child is now listed twice and must still be destroyed once.
    top->addChild(top->child(0));
    bool parentWasDying = false;
    // Despite its name, parent is top, two levels up. It is captured as a plain pointer so that it
    // does not keep top alive.
    grandchild->onDestruction = [&, parent = top.get()] { parentWasDying = parent->isBeingDestroyed(); };
    takeBatches();
    top->destroy();
    EXPECT_TRUE(parentWasDying);
    EXPECT_TRUE(grandchild.handle()->isDeleted());
    EXPECT_EQ(Node::alive, 0);
    EXPECT_THAT(takeBatches(), ElementsAre());
}

TEST_F(BoundObject, LeavesItsParentsListWhenFreedDirectly) {
    // The qualified call bypasses any override in Node, so the base class itself has to take the
    // entry out of the list of the parent.
    top->add()->ZBCOSAPI::handleDelete();
    EXPECT_TRUE(top->getChildren().empty());
}

TEST_F(BoundObject, ComesBackFromAnUndoneDeleteUnderNewHandles) {
    Node* child = top->add();
    Node* grandchild = child->add();
    // Keeping the old handle also keeps its host object allocated, so the new one below cannot get
    // the same address by chance.
    const BoundPtr<Node> oldHandle(grandchild);
    // Recording starts after the adds, so the delete is the one step and a single undo restores
    // the whole branch.
    manager().addObject(*top);

    child->destroy();
    EXPECT_THAT(Node::cleanedUp, ElementsAre(child, grandchild));
    EXPECT_FALSE(child->isBeingDestroyed());
    EXPECT_FALSE(grandchild->isLive());

    manager().undo(*top);
    EXPECT_EQ(top->child(0)->child(0), grandchild);
    EXPECT_FALSE(oldHandle);
    EXPECT_TRUE(grandchild->isLive());
    const kcos::COSInterfacePtr newHandle = grandchild->releaseCOSInterfacePtr();
    EXPECT_NE(newHandle, oldHandle.handle());
    EXPECT_EQ(Node::of(newHandle), grandchild);
}

TEST_F(BoundObject, KeepsAHostObjectWhileAHandleOrAListenerNeedsIt) {
    Node* child = top->add();
    EXPECT_TRUE(child->isLive());
    EXPECT_EQ(child->getCOSInterface(), nullptr);
    // The handle is a temporary, so the host object is gone after this statement. The pointer must
    // not be used until it is set again below.
    const kcos::COSInterface* first = child->releaseCOSInterfacePtr().get();
    // Its list holds the object on, and a plain host object is let go with its last handle.
    EXPECT_EQ(child->getCOSInterface(), nullptr);
    EXPECT_EQ(child->value(), 0);

    int heard = 0;
    {
        const kcos::COSInterfacePtr handle = child->releaseCOSInterfacePtr();
        // The listener lives on the host object, so that object has to stay when the handle goes
        // at the end of the block, or the listener would be lost.
        handle->addPropertyListener(*handle->getClass().findProperty("Value"), [&](auto&, auto&) { ++heard; });
        first = handle.get();
    }
    ASSERT_EQ(child->getCOSInterface(), first);
    child->getCOSInterface()->notifyPropertyChanged("Value");
    EXPECT_EQ(heard, 1);

    const ObjectRef<Node> reference(child);
    top->removeChild(child);
    EXPECT_FALSE(reference);
}

TEST_F(BoundObject, CanHandItsReferencesToAnother) {
    const auto heir = Node::make();
    const ObjectRef<Node> reference(*top);
    const auto references = top->surrenderReferences();
    // Between surrender and adoption the references are null, although top is still alive.
    EXPECT_FALSE(reference);
    heir->adoptReferences(references);
    top = {};
    EXPECT_EQ(reference.get(), heir.get());
}

TEST_F(BoundObject, IsFollowedByReferencesMadeAfterTheEarlierOnesDied) {
    Node* child = top->add();
    { const ObjectRef<Node> gone(child); }
    const ObjectRef<Node> reference(child);
    EXPECT_EQ(reference.get(), child);

    const auto heir = Node::make();
    // The heir takes over the references made so far; one made to it afterwards, like heirs, must
    // work beside them.
    heir->adoptReferences(child->surrenderReferences());
    { const ObjectRef<Node> gone(*heir); }
    const ObjectRef<Node> heirs(*heir);
    top->removeChild(child);
    EXPECT_EQ(reference.get(), heir.get());
    EXPECT_EQ(heirs.get(), heir.get());

    const ObjectRef<Node> late(top->add());
    top->removeChild(top->child(0));
    EXPECT_FALSE(late);
}

TEST_F(BoundObject, KeepsAnAnchorToItselfWhenAnotherTakesTheMemoryOfItsLast) {
    Node* first = top->add();
    Node* second = top->add();
    { const ObjectRef<Node> gone(first); }
    const ObjectRef<Node> toSecond(second);
    const ObjectRef<Node> toFirst(first);
    top->removeChild(second);
    EXPECT_FALSE(toSecond);
    EXPECT_EQ(toFirst.get(), first);
}

TEST_F(BoundObject, GivesACurrentReferenceThatAHandOverDoesNotRedirect) {
    const auto heir = Node::make();
    const ObjectRef<Node> reference(*top);
    const ObjectRef<Node> before = reference.current();
    const auto references = top->surrenderReferences();
    // Made while the references are surrendered, so it is null for good, even though reference
    // itself finds the heir later.
    const ObjectRef<Node> between = reference.current();
    heir->adoptReferences(references);
    // As references made by then would: the earlier one follows the heir, and the one made between stays null.
    EXPECT_EQ(before.get(), heir.get());
    EXPECT_FALSE(between);
    EXPECT_EQ(reference.current().get(), heir.get());
}

}  // namespace
}  // namespace toolbox_testing
