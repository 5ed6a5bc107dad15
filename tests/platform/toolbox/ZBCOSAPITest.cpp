#include <gmock/gmock.h>

#include "platform/toolbox/Node.h"

namespace toolbox_testing {
namespace {

using testing::ElementsAre;
using BoundObject = NodeTest;

TEST_F(BoundObject, LivesWhileAListOrAHandleRefersToIt) {
    Node* first = top->add();
    const BoundPtr<Node> second(top->add());
    top->addChild(first);
    top->removeChild(first);
    EXPECT_THAT(top->getChildren(), ElementsAre(second.get(), first));

    const ObjectRef<Node> reference(first);
    top->removeChild(first);
    top->removeChild(second.get());
    EXPECT_FALSE(reference);
    EXPECT_TRUE(second);
}

TEST_F(BoundObject, TakesItsDescendantsAndTheirHandlesWithIt) {
    const BoundPtr<Node> grandchild(top->add()->add());
    top->addChild(top->child(0));
    bool parentWasDying = false;
    grandchild->onDestruction = [&, parent = top.get()] { parentWasDying = parent->isBeingDestroyed(); };
    takeBatches();
    top->destroy();
    EXPECT_TRUE(parentWasDying);
    EXPECT_TRUE(grandchild.handle()->isDeleted());
    EXPECT_EQ(Node::alive, 0);
    EXPECT_THAT(takeBatches(), ElementsAre());
}

TEST_F(BoundObject, LeavesItsParentsListWhenFreedDirectly) {
    top->add()->ZBCOSAPI::handleDelete();
    EXPECT_TRUE(top->getChildren().empty());
}

TEST_F(BoundObject, ComesBackFromAnUndoneDeleteUnderNewHandles) {
    Node* child = top->add();
    Node* grandchild = child->add();
    const BoundPtr<Node> oldHandle(grandchild);
    manager().addObject(*top);

    child->destroy();
    EXPECT_THAT(Node::cleanedUp, ElementsAre(child, grandchild));
    EXPECT_FALSE(child->isBeingDestroyed());

    manager().undo(*top);
    EXPECT_EQ(top->child(0)->child(0), grandchild);
    EXPECT_FALSE(oldHandle);
    ASSERT_NE(grandchild->getCOSInterface(), nullptr);
    EXPECT_EQ(Node::of(grandchild->getCOSInterface()), grandchild);
}

TEST_F(BoundObject, CanHandItsReferencesToAnother) {
    const auto heir = Node::make();
    const ObjectRef<Node> reference(*top);
    const auto references = top->surrenderReferences();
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

}  // namespace
}  // namespace toolbox_testing
