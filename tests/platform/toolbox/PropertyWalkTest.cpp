/*
 * Copies and saves a small tree of nodes and checks what each walk over the properties writes,
 * shares, maps to the new objects or leaves out. The fixture builds a top with two children that
 * refer to one another, so the order of creation and the identity of objects matter. Failures are
 * provoked in the middle of a copy or load, and the count of living nodes then shows whether
 * anything was left behind. The remaining tests feed the loader cut, changed and invented bytes.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/toolbox/Node.h"
#include "toolbox/Serialization.h"
#include "toolbox/ZBDeepCopy.h"

namespace toolbox_testing {
namespace {

using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kDamaged = "Velorin:InvalidSerializedData";

Bytes save(const kxArray& value) {
    const kxArray bytes = kxSerialize(value);
    return {bytes.bytes().begin(), bytes.bytes().end()};
}

// The bytes are passed as a uint8 column, the form that save gets from kxSerialize.
kxArray load(const Bytes& bytes) {
    kxArray column = kxCreateUint8Matrix(bytes.size(), 1);
    std::ranges::copy(bytes, column.writableBytes().begin());
    return kxDeserialize(column);
}

kxArray everyKindOfValue() {
    kxArray record = kxCreateStructMatrix(1, 2, {"a", "b"});
    // The text has one character beyond ASCII and one that takes two UTF-16 units.
    kxSetField(record, 1, "a", text("\u00b5 \U0001F600"));
    kxArray sparse = kxCreateSparse(3, 2, 0);
    // Compressed by column: the starts 0, 0, 2 leave the first column empty and give the second
    // one 1.5 in row 0 and -2 in row 2.
    sparse.writableSparse() = {{0, 0, 2}, {0, 2}, {1.5, -2}};
    return cell({kxCreateDoubleMatrix(2, 2, {1, std::nan(""), -INFINITY, 0.1}), kxCreateDoubleMatrix(0, 3), text(""),
                 kxCreateLogicalScalar(true), kxCreateUint8Matrix(1, 2), record, kxCreateStructMatrix(2, 1, {}), sparse,
                 kxCreateTable(cell({number(1), cell({})}), {u"x", u"y"})});
}

/// A top with two children. It refers to the second child, whose UserData refers to the first.
class PropertyWalk : public NodeTest {
protected:
    void SetUp() override {
        NodeTest::SetUp();
        for (const char* name : {"Value", "Identifier", "Transient", "Dependent", "Carried"}) top->set(name, number(3));
        top->set("UserData", text("note"));
        top->add()->set("Value", number(5));
        top->set("Favourite", top->add()->toArray());
        top->child(1)->set("UserData", cell({top->child(0)->toArray()}));
        // Drops the batches of the setup, so that a test sees just those it causes.
        takeBatches();
    }

    Node* copy(ZBDeepCopy& copier, const Node* source) {
        return Node::of(copier.copy(*source->releaseCOSInterfacePtr(), alreadyCopied));
    }

    static Node* inUserData(const Node* node) { return Node::of(node->get("UserData").cells()[0].objects()[0]); }

    // Starts as true, so a false after the first copy proves that the copier has set it.
    bool alreadyCopied = true;
};

TEST_F(PropertyWalk, CopiesWhatMayBeCopiedAndSharesUserData) {
    ZBDeepCopy copier;
    const Node* made = copy(copier, top.get());
    EXPECT_FALSE(alreadyCopied);
    // Identifier is missing because it may not be copied, and Dependent because it follows from
    // other values. Carried is dependent as well, but the class lists it among its carried
    // properties. References come after the children they may point to.
    EXPECT_THAT(made->writes, ElementsAre("Value", "Transient", "Carried", "Children", "Favourite", "UserData"));
    // This child had just its Value set, and properties still at their default are not written.
    EXPECT_THAT(made->child(0)->writes, ElementsAre("Value"));
    EXPECT_NE(made->child(1), top->child(1));
    // A reference to a node inside the copied tree leads to its copy, whereas the handle in
    // UserData below still leads to the original.
    EXPECT_EQ(made->favourite.get(), made->child(1));
    EXPECT_EQ(inUserData(made->child(1)), top->child(0));
    EXPECT_EQ(made->loads, 0);
    // The children are read and copied natively: no host object is made for one that has none, nor for a copy
    // until it is asked for.
    EXPECT_EQ(top->child(1)->getCOSInterface(), nullptr);
    EXPECT_EQ(made->child(0)->getCOSInterface(), nullptr);
    EXPECT_TRUE(made->child(0)->isLive());

    // The child was copied along with its parent, so asking for it again gives that same copy.
    EXPECT_EQ(copy(copier, top->child(0)), made->child(0));
    EXPECT_TRUE(alreadyCopied);
}

// The child is copied alone first. Copying its parent afterwards must make a second copy of it and
// not move the first one under the new parent.
TEST_F(PropertyWalk, NeverGivesACopyTwoParents) {
    ZBDeepCopy copier;
    const Node* child = copy(copier, top->child(0));
    EXPECT_NE(copy(copier, top.get())->child(0), child);
}

TEST_F(PropertyWalk, LeavesNothingOfAFailedCopy) {
    // Written straight into the map, past the setter that refuses negative values, so the error
    // comes when the copy is written.
    top->child(1)->values["Value"] = number(-1);
    ZBDeepCopy copier;
    EXPECT_EQ(raisedBy([&] { copy(copier, top.get()); }), "Test:Negative");
    EXPECT_EQ(Node::alive, 3);
    EXPECT_THAT(takeBatches(), ElementsAre());
}

TEST_F(PropertyWalk, FreesACopyThatItsParentLeftOut) {
    Node::copiesLeaveOutTheFirstChild = true;
    {
        ZBDeepCopy copier;
        const Node* made = copy(copier, top.get());
        EXPECT_EQ(made->getChildren().size(), 1);
        // The child that was left out still lives here beside the other copies. All three go with
        // the copier, as nobody has taken them over.
        EXPECT_EQ(Node::alive, 3 + 3);
    }
    EXPECT_EQ(Node::alive, 3);
}

TEST_F(PropertyWalk, CopiesAfreshAfterAFailedCopy) {
    ZBDeepCopy copier;
    const Node* child = copy(copier, top->child(0));
    top->child(1)->values["Value"] = number(-1);
    EXPECT_EQ(raisedBy([&] { copy(copier, top.get()); }), "Test:Negative");
    top->child(1)->values["Value"] = number(5);
    const Node* made = copy(copier, top.get());
    EXPECT_FALSE(alreadyCopied);
    EXPECT_NE(made->child(0), child);
    EXPECT_EQ(made->favourite.get(), made->child(1));
    // Three originals, the child's copy from the first call and three nodes from the last one; the
    // failed attempt in between adds none.
    EXPECT_EQ(Node::alive, 7);
}

TEST_F(PropertyWalk, LoadsWhatIsSavedAndMapsUserData) {
    // The child is saved ahead of its own parent, and the two must still come back as one tree.
    const kxArray loaded = load(save(join({top->child(1)->toArray(), top->toArray()})));
    const Node* made = Node::of(loaded.objects()[1]);
    // Unlike a copy, a load keeps Identifier and leaves out Transient. Carried is transient too
    // but is saved, since the class lists it.
    EXPECT_THAT(made->writes, ElementsAre("Value", "Identifier", "Carried", "Children", "Favourite", "UserData"));
    EXPECT_EQ(made->child(0)->value(), 5);
    EXPECT_EQ(made->child(1), Node::of(loaded.objects()[0]));
    EXPECT_EQ(made->favourite.get(), made->child(1));
    // A load maps UserData to the loaded nodes, where a copy would share the originals.
    EXPECT_EQ(inUserData(made->child(1)), made->child(0));
    EXPECT_EQ(made->child(1)->loads, 1);
    EXPECT_EQ(Node::alive, 6);
}

TEST_F(PropertyWalk, FollowsALongChainOfUserDataAndOneThatLeadsUpwards) {
    constexpr std::size_t kLength = 2000;
    for (Node* previous = top->child(1); top->getChildren().size() < kLength;) {
        Node* next = top->add();
        // Moves previous on to the new node and sets the UserData of the one before it, so each
        // child leads to the next.
        std::exchange(previous, next)->set("UserData", cell({next->toArray()}));
    }
    top->child(kLength - 1)->set("UserData", cell({top->toArray()}));
    const kxArray loaded = load(save(top->child(1)->toArray()));
    // Saving one child brings in the whole tree, because the last link of the chain refers to the
    // top.
    Node* parent = Node::of(loaded.objects()[0])->parent();
    EXPECT_EQ(inUserData(parent->child(kLength - 1)), parent);
    // The handles in UserData form a circle through the top, so both trees are destroyed
    // explicitly.
    parent->destroy();
    top->destroy();
}

TEST_F(PropertyWalk, KeepsEveryKindOfValue) {
    // One element is NaN, so this also relies on kxIsIdentical taking NaN as equal to itself.
    EXPECT_TRUE(kxIsIdentical(load(save(everyKindOfValue())), everyKindOfValue()));
    EXPECT_EQ(load(save(call("str2func", {text("sin")}))).callable().getText(), u"sin");

    // The handle is taken first and outlives its node; it must be saved and loaded as a deleted
    // object.
    const kxArray deleted = top->child(0)->toArray();
    top->child(0)->destroy();
    EXPECT_TRUE(objectOf(load(save(deleted))).isDeleted());
}

TEST_F(PropertyWalk, RefusesToSaveWhatItCouldNotLoad) {
    const kxArray map = call("containers.Map", {cell({text("key")}), cell({number(1)})});
    EXPECT_EQ(raisedBy([&] { save(map); }), "Velorin:SaveNotSupported");
}

TEST_F(PropertyWalk, RefusesOrSurvivesEveryCutAndEveryChangedByte) {
    EXPECT_EQ(raisedBy([] { kxDeserialize(number(1)); }), kDamaged);
    const Bytes bytes = save(cell({top->toArray(), everyKindOfValue()}));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Every shorter beginning of the data has to be refused. A changed byte may still give a
        // valid value, so below it matters just that no node is left over.
        EXPECT_EQ(raisedBy([&] { load({bytes.begin(), bytes.begin() + i}); }), kDamaged) << i;
        for (const std::uint8_t byte : {0, 1, 2, 3, 7, 0x7F, 0xFF}) {
            Bytes changed = bytes;
            changed[i] = byte;
            raisedBy([&] {
                // What still loads may hold itself in a cycle.
                std::vector<BoundPtr<Node>> made;
                // Holds each loaded node until its values are cleared, which breaks any cycle of
                // handles among them.
                Node::onLoad = [&](Node& node) { made.emplace_back(&node); };
                load(changed);
                for (const auto& node : made) node->values.clear();
            });
        }
        // Stops at the first leak, since the count would be wrong for all later bytes too.
        ASSERT_EQ(Node::alive, 3) << i;
    }
}

TEST_F(PropertyWalk, RefusesHugeClaimsAndKeepsDeepNesting) {
    const Bytes empty = save({});
    // The last three bytes are the empty value itself, a class and two dimensions of one byte
    // each; what precedes them is the header.
    const Bytes header(empty.begin(), empty.end() - 3);
    for (std::uint8_t id = 0; id <= static_cast<std::uint8_t>(kxClassID::FunctionHandle); ++id) {
        Bytes huge = header;
        // A dimension takes 7 bits per byte, lowest first, so FF FF FF FF 07 claims 2^28 - 1 + 7 *
        // 2^28 = 2^31 - 1. Which check refuses it may differ by class, so any error will do.
        huge.insert(huge.end(), {id, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0, 0});
        EXPECT_NE(raisedBy([&] { load(huge); }), "") << int{id};
    }
    // 2^30 by 2^30 elements of 16 fields: the number of their values is 2^64, past counting.
    const Bytes twoToThe30 = {0x80, 0x80, 0x80, 0x80, 0x04};
    Bytes wide = header;
    wide.push_back(static_cast<std::uint8_t>(kxClassID::Struct));
    for (int dimension = 0; dimension < 2; ++dimension) wide.insert(wide.end(), twoToThe30.begin(), twoToThe30.end());
    wide.push_back(16);
    for (char field = 'a'; field < 'a' + 16; ++field) wide.insert(wide.end(), {1, static_cast<std::uint8_t>(field)});
    EXPECT_EQ(raisedBy([&] { load(wide); }), kDamaged);
    // Deeper than a recursive walk could go.
    kxArray nested = number(1);
    for (int i = 0; i < 200'000; ++i) nested = cell({nested});
    EXPECT_TRUE(kxIsIdentical(load(save(nested)), nested));
    // The missing byte belongs to the innermost value, so the error comes with all 200,000 levels
    // still open.
    Bytes cut = save(nested);
    cut.resize(cut.size() - 1);
    EXPECT_EQ(raisedBy([&] { load(cut); }), kDamaged);
}

TEST_F(PropertyWalk, RefusesObjectsThatFormNoTree) {
    Node* first = top->child(0);
    // In turn: a child listed twice by one parent, a child with two parents, and a top that is
    // held by its own child.
    const std::pair<Node*, Node*> extraEntries[] = {{top.get(), first}, {top->child(1), first}, {first, top.get()}};
    for (const auto& [parent, child] : extraEntries) {
        parent->addChild(child);
        const Bytes bytes = save(top->toArray());
        // Taken out before the load, so the faulty structure exists in the bytes alone and the
        // original tree is whole again.
        parent->removeChild(child);
        EXPECT_EQ(raisedBy([&] { load(bytes); }), kDamaged);
        EXPECT_EQ(Node::alive, 3);
    }
}

TEST_F(PropertyWalk, TakesBackWhatAFailedLoadHasAlreadyAttached) {
    const Bytes bytes = save(cell({Node::make()->toArray(), Node::make()->toArray()}));
    Node::onLoad = [&](Node& node) {
        // The first loaded node raises the count from 2 to 3 by joining the top, so the second one
        // fails the load. The first must then leave the top again and be freed.
        if (top->getChildren().size() > 2) kxErrMsgId("Test:Load", Refused());
        top->addChild(&node);
    };
    EXPECT_EQ(raisedBy([&] { load(bytes); }), "Test:Load");
    EXPECT_EQ(top->getChildren().size(), 2U);
    EXPECT_EQ(Node::alive, 3);
}

}  // namespace
}  // namespace toolbox_testing
