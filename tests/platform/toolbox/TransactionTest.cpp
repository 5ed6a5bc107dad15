/*
 * Exercises undo and redo of a bound object along with what its listener hears. An edit outside a
 * transaction becomes a step of its own, while edits under an open transaction are collected until
 * the outermost commit makes them one step and one batch of events. A transaction whose owning
 * handle goes away uncommitted is rolled back, so the scopes and temporaries in these tests are
 * part of what is tested. Results are read from stack sizes, batches, held warnings and the number
 * of living nodes. Limits changed on the manager are set back at the end of a test.
 */
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <sstream>

#include "platform/toolbox/Node.h"
#include "toolbox/VelorinSendEvents.h"

namespace toolbox_testing {
namespace {

using testing::ElementsAre;

class Transactions : public NodeTest {
protected:
    void SetUp() override {
        NodeTest::SetUp();
        // Without this registration edits are still delivered to the listener but not recorded,
        // which one test below relies on when it takes the object out again.
        manager().addObject(*top);
    }

    // Keep the result in a variable for as long as the transaction should stay open: a temporary
    // dies at the end of its statement and rolls back.
    TransactionPtr open() { return manager().createTransaction(*top); }
    void setValue(double value) { top->set("Value", number(value)); }

    // Gives the undo count before the redo count, so "2/0" means two steps to undo and none to
    // redo.
    std::string stacks() {
        const auto [undoSteps, redoSteps] = manager().getUndoRedoStackSize(*top);
        return testing::PrintToString(undoSteps) + '/' + testing::PrintToString(redoSteps);
    }

    std::tuple<bool, bool, bool> status() {
        return {listener->lastStatus.changed, listener->lastStatus.hasUndo, listener->lastStatus.hasRedo};
    }
};

TEST_F(Transactions, NestIntoOneStepAndOneBatch) {
    const auto outer = open();
    setValue(1);
    top->add()->set("Value", number(7));
    setValue(2);
    EXPECT_THAT(takeBatches(), ElementsAre());
    outer->commit();
    EXPECT_EQ(status(), std::tuple(true, true, false));

    // The four recorded closures run last to first, so the batch of the undo names two value
    // changes, then the deletion, then the first value change.
    manager().undo(*top);
    EXPECT_EQ(top->value(), 0);
    EXPECT_TRUE(top->getChildren().empty());
    EXPECT_EQ(status(), std::tuple(true, false, true));

    manager().redo(*top);
    EXPECT_EQ(top->value(), 2);
    EXPECT_EQ(top->child(0)->value(), 7);
    // This size counts the closures within a step, not the steps: value, added child, the child's
    // value, value.
    EXPECT_EQ(manager().getUndoRedoFrameSize(*top), std::tuple(4.0, 0.0));
    EXPECT_THAT(takeBatches(), ElementsAre(": Value added Value Value", "undo: Value Value deleted Value",
                                           "redo: Value added Value Value"));
}

TEST_F(Transactions, KeepTheRedoStepsUntilSomethingChanges) {
    setValue(1);
    setValue(2);
    // The second edit leaves both flags as the first one set them, so changed is false.
    EXPECT_EQ(status(), std::tuple(false, true, false));
    manager().undo(*top);
    // An empty commit records nothing and so leaves the undone step available, whereas the edit
    // after it turns 1/1 into 2/0.
    open()->commit();
    EXPECT_EQ(stacks(), "1/1");
    setValue(3);
    EXPECT_EQ(stacks(), "2/0");
}

TEST_F(Transactions, DropTheOldestStepsAndWhatTheyOwn) {
    const auto limit = manager().getObjectMaxStackSize();
    manager().setObjectMaxStackSize(2);
    // Makes two steps, the add and the delete, and the second keeps the deleted child alive for an
    // undo.
    top->add()->destroy();
    setValue(1);
    EXPECT_EQ(Node::alive, 2);
    // The edit before this one pushed out the add; this one pushes out the delete, and the child
    // it owned is freed with it.
    setValue(2);
    EXPECT_EQ(Node::alive, 1);
    EXPECT_EQ(stacks(), "2/0");
    manager().setObjectMaxStackSize(limit);
}

TEST_F(Transactions, StartEachStepAfreshInTheRoomOfOneThatLeft) {
    const auto printed = [] {
        std::ostringstream out;
        const services::io::ConsoleRedirect redirect(out);
        manager().printStacks();
        return out.str();
    };
    // Records itself again when run, so an undo fills the redo stack and a redo the undo stack. It
    // captures flip by reference, so the variable has to outlive the replays below.
    std::function<void()> flip = [&] { manager().push(*top, UndoFunction(flip), u"Flipped"); };
    const auto limit = manager().getObjectMaxStackSize();
    manager().setObjectMaxStackSize(1);
    // Gives the steps a description and several closures, which would show in the printed stacks
    // if they stayed behind in reused room.
    for (const char16_t* text : {u"First", u"Second"}) {
        const auto step = open();
        step->setDescription(text);
        step->setModelChanged();
        manager().push(*top, [] {}, {u"Undo ", text});
        manager().push(
            *top, [] {}, u"And more");
        step->commit();
    }
    // Each step from here on is recorded where one that left the history was.
    manager().push(*top, UndoFunction(flip), u"Bare");
    EXPECT_THAT(printed(), testing::HasSubstr("Undo steps: 1\n    (no description)\n      Bare\n  Redo steps: 0\n"));
    manager().undo(*top);
    EXPECT_THAT(printed(), testing::HasSubstr("Undo steps: 0\n  Redo steps: 1\n    (no description)\n      Flipped\n"));
    manager().redo(*top);
    EXPECT_THAT(printed(), testing::HasSubstr("Undo steps: 1\n    (no description)\n      Flipped\n  Redo steps: 0\n"));
    manager().setObjectMaxStackSize(limit);
}

TEST_F(Transactions, WithoutAHistoryFreeADeletedObjectOnlyAfterDelivery) {
    manager().removeObject(*top);
    Node* child = top->add();
    // The batch of this edit marks the moment of freeing: ": Value" after ": deleted" shows that
    // the child lived through the delivery of its deletion.
    child->onDestruction = [&] { setValue(1); };
    child->destroy();
    EXPECT_THAT(takeBatches(), ElementsAre(": added", ": deleted", ": Value"));
    EXPECT_EQ(Node::alive, 1);
    EXPECT_FALSE(manager().hasUndo(*top));
}

TEST_F(Transactions, RollBackWithoutATrace) {
    Node* kept = top->add();
    setValue(1);
    // Leaves one step on either stack, so a trace in either direction would change the "1/1"
    // expected below.
    manager().undo(*top);
    takeBatches();
    {
        const auto dropped = open();
        setValue(2);
        kept->destroy();
        // Runs when the rollback frees the added node, and even what it pushes that late must not
        // become a step.
        top->add()->onDestruction = [&] {
            manager().push(*top, {[] {}, std::make_unique<FocusEvent>("late")}, u"Late");
        };
    }
    EXPECT_EQ(top->value(), 0);
    EXPECT_THAT(top->getChildren(), ElementsAre(kept));
    EXPECT_EQ(Node::alive, 2);
    EXPECT_EQ(stacks(), "1/1");
    EXPECT_THAT(takeBatches(), ElementsAre());
}

TEST_F(Transactions, RollAnInnerLevelBackToItsOwnStart) {
    const auto outer = open();
    setValue(1);
    {
        const auto dropped = open();
        top->add();
        setValue(2);
    }
    EXPECT_EQ(raisedBy([&] { setValue(-1); }), "Test:Negative");
    // The writes are 1, 2, the 1 put back by the rollback, and the refused -1.
    EXPECT_EQ(top->writes.size(), 4U) << "a setter that refused is not run again";
    outer->commit();
    EXPECT_EQ(top->value(), 1);
    EXPECT_EQ(manager().getUndoRedoFrameSize(*top), std::tuple(1.0, 0.0));
    EXPECT_THAT(takeBatches(), ElementsAre(": Value"));
}

TEST_F(Transactions, RollBackQuietlyAndPastErrors) {
    int warnings = 0;
    const tessal::WarningScope count([&](const tessal::Warning&) { return ++warnings; });
    const auto other = Node::make();
    VelorinSendEvents::Instance().enableJSEvents();
    auto dropped = open();
    setValue(1);
    // Pushed last, so it runs first in the rollback. The closure that restores the value must
    // still run after this one has raised.
    dropped->push(
        [&] {
            EXPECT_FALSE(VelorinSendEvents::Instance().JSEventsAllowed());
            other->set("Value", number(1));
            kxWarningMsgId(Refused());
            kxErrMsgId("Test:Closure", Refused());
        },
        u"Complain");
    dropped.reset();
    EXPECT_EQ(top->value(), 0);
    EXPECT_EQ(warnings, 0);
    EXPECT_THAT(takeBatches(), ElementsAre());
    EXPECT_TRUE(VelorinSendEvents::Instance().JSEventsAllowed());
    VelorinSendEvents::Instance().disableJSEvents();
}

TEST_F(Transactions, HoldTheWarningsOfEachLevelUntilItStands) {
    std::vector<std::string> heard;
    // Makes a handler that notes each identifier. With takes false the warning goes on outwards,
    // as "Test:kept" does below.
    const auto listener = [](std::vector<std::string>& into, bool takes) {
        return [&into, takes](const tessal::Warning& warning) {
            into.push_back(warning.identifier);
            return takes;
        };
    };
    const tessal::WarningScope outside(listener(heard, true));
    auto outer = open();
    kxWarningMsgId("Test:outer", Refused());
    {
        const auto dropped = open();
        kxWarningMsgId("Test:dropped", Refused());
        const auto inside = open();
        kxWarningMsgId("Test:droppedInside", Refused());
        // Commits into dropped and not into outer, so its warning is lost when dropped rolls back.
        inside->commit();
    }
    const auto kept = open();
    kxWarningMsgId("Test:kept", Refused());
    std::vector<std::string> since;
    {
        // Opened inside the level and still open when it stands, it hears what the level kept back.
        const tessal::WarningScope listen(listener(since, false));
        kept->commit();
    }
    EXPECT_THAT(since, ElementsAre("Test:kept"));
    // The inner scope has declined "Test:kept", but outer is still open and holds it back in turn.
    EXPECT_THAT(heard, ElementsAre());
    outer->commit();
    EXPECT_THAT(heard, ElementsAre("Test:outer", "Test:kept"));
}

TEST_F(Transactions, JoinTheEditAroundThemUnlessTheirOwnRollbackWouldShow) {
    std::vector<std::string> heard;
    const tessal::WarningScope outside([&](const tessal::Warning& warning) {
        heard.push_back(warning.identifier);
        return true;
    });
    // An edit that changes the value and warns, and is dropped as a refusal would drop it.
    const auto dropNested = [&] {
        const auto nested = manager().joinOrCreateTransaction(*top);
        setValue(2);
        kxWarningMsgId("Test:nested", Refused());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> ownLevel{
        {"under a savepoint",
         [&] {
             const Savepoint savepoint;
             dropNested();
         }},
        {"inside a warning scope", [&] {
             const tessal::WarningScope inside([](const tessal::Warning&) { return false; });
             dropNested();
         }}};
    auto outer = open();
    setValue(1);
    for (const auto& [where, drop] : ownLevel) {
        drop();
        EXPECT_EQ(top->value(), 1) << where;
    }
    {
        // The check stands inside the block, before script itself is dropped, so the 1 is the work
        // of the nested level.
        const auto script = manager().createTransaction(*top, Warnings::ShownAtOnce);
        dropNested();
        EXPECT_EQ(top->value(), 1) << "in a script's transaction";
    }
    EXPECT_THAT(heard, ElementsAre());
    // Elsewhere the edit around takes the nested work back with its own, and keeps the warnings until it stands.
    dropNested();
    EXPECT_EQ(top->value(), 2);
    // Takes back the joined 2 along with the 1, and discards the warning held for them.
    outer.reset();
    EXPECT_EQ(top->value(), 0);
    EXPECT_THAT(heard, ElementsAre());
    EXPECT_THAT(takeBatches(), ElementsAre());
}

TEST_F(Transactions, CloseTheLevelsStillOpenInside) {
    auto outer = open();
    auto inner = open();
    setValue(1);
    outer->commit();
    EXPECT_TRUE(inner->isCommitted());

    outer = open();
    auto later = open();
    setValue(2);
    // This handle belongs to a transaction that is already closed, so letting it go must not touch
    // the two opened since.
    inner.reset();
    EXPECT_EQ(top->value(), 2);
    outer.reset();
    // Comes too late: outer has rolled the 2 back, and this commit neither restores it nor adds a
    // step.
    later->commit();
    EXPECT_EQ(top->value(), 1);
    EXPECT_EQ(stacks(), "1/0");
}

TEST_F(Transactions, SharedOnesNeitherCauseNorDelayARollback) {
    EXPECT_EQ(manager().getOpenTransaction(*top), nullptr);
    auto owner = open();
    setValue(1);
    // A handle obtained this way does not own the level, so dropping it leaves the value at 1.
    manager().getOpenTransaction(*top).reset();
    EXPECT_EQ(top->value(), 1);
    const auto shared = manager().getOpenTransaction(*top);
    owner.reset();
    EXPECT_EQ(top->value(), 0);
    // Holds after a rollback too: isCommitted tells that the transaction is closed, not that its
    // edits were kept.
    EXPECT_TRUE(shared->isCommitted());
}

TEST_F(Transactions, CannotBeClosedUnderTheFeetOfARunningClosure) {
    setValue(1);
    auto outer = open();
    setValue(2);
    // The temporary rolls back at the end of the statement, and its closure drops the level around
    // it while that is going on. The value still returns to 1, which was recorded before outer
    // opened.
    open()->push([&] { outer.reset(); }, u"Drop the outer level");
    EXPECT_EQ(top->value(), 1);

    outer = open();
    setValue(3);
    // A replay runs inside a transaction that its closures can reach. Committing it from there
    // must not split the replay, so 2/0 becomes 1/1.
    outer->push([&] { manager().getOpenTransaction(*top)->commit(); }, u"Commit the replay");
    outer->commit();
    manager().undo(*top);
    EXPECT_EQ(stacks(), "1/1");
}

TEST_F(Transactions, OfDifferentKeysInterleave) {
    const auto other = Node::make();
    auto mine = open();
    // Transactions are kept per key, so this one is not nested in mine: it can roll back after
    // mine has committed.
    auto theirs = manager().createTransaction(*other);
    setValue(1);
    other->set("Value", number(1));
    mine->commit();
    theirs.reset();
    EXPECT_EQ(top->value(), 1);
    EXPECT_EQ(other->value(), 0);
}

TEST_F(Transactions, RefuseReplayAndRemovalWhileOpen) {
    // Gives undo something to do, so that it is refused because of the open transaction and not
    // for want of a step.
    setValue(1);
    const auto outer = open();
    for (const auto action :
         {&TransactionManager::undo, &TransactionManager::redo, &TransactionManager::removeObject}) {
        EXPECT_EQ(raisedBy([&] { (manager().*action)(*top); }), "Velorin:undo:transactionOpen");
    }
    EXPECT_EQ(stacks(), "1/0");
}

TEST_F(Transactions, ClearBothStacksWhenAReplayFails) {
    setValue(1);
    const auto step = open();
    // Recorded before the 2, so the undo first restores the value and then fails, leaving the step
    // half replayed.
    step->push([] { kxErrMsgId("Test:Closure", Refused()); }, u"Fail");
    setValue(2);
    step->commit();
    setValue(3);
    // Moves the 3 to the redo stack, so that both stacks have something to lose in the failure.
    manager().undo(*top);
    takeBatches();
    EXPECT_EQ(raisedBy([&] { manager().undo(*top); }), "Test:Closure");
    EXPECT_EQ(stacks(), "0/0");
    EXPECT_EQ(status(), std::tuple(true, false, false));
    EXPECT_THAT(takeBatches(), ElementsAre("undo: Value"));
}

TEST_F(Transactions, KeepTheStepWhenAListenerRaises) {
    listener->onBatch = [] { kxErrMsgId("Test:Listener", Refused()); };
    // The error reaches the caller of the setter, yet by then the value and its step are in place,
    // so the undo below works.
    EXPECT_EQ(raisedBy([&] { setValue(1); }), "Test:Listener");
    EXPECT_EQ(top->value(), 1);
    manager().undo(*top);
    EXPECT_EQ(top->value(), 0);
}

TEST_F(Transactions, SurviveTheDeathOfTheirKeyAtAnyMoment) {
    const UndoFunction killKey = [&] { top->destroy(); };
    const UndoFunction mustNotRun = [] { ADD_FAILURE() << "ran after its key had died"; };
    // The key dies with the transaction open and then dropped, open and then used further, within
    // the rollback, within an undo, and while the listener takes the batch of the commit. The
    // handle is passed by value, so the end of the lambda is what drops it.
    const std::function<void(TransactionPtr)> moments[] = {
        [&](TransactionPtr /*dropped*/) { killKey(); },
        [&](TransactionPtr step) { killKey(), step->push(mustNotRun, u"Late"), step->commit(); },
        [&](TransactionPtr dropped) { dropped->push(killKey, u"Delete"); },
        [&](TransactionPtr step) { step->push(killKey, u"Delete"), step->commit(), manager().undo(*top); },
        [&](TransactionPtr step) { listener->onBatch = killKey, step->commit(); }};
    for (const auto& moment : moments) {
        top = Node::make();
        manager().addObject(*top);
        // This deleted child is owned by the history, and the second one below by the open
        // transaction. Both have to be freed with the key for the count to reach zero.
        top->add()->destroy();
        auto transaction = open();
        transaction->push(mustNotRun, u"First");
        top->add()->destroy();
        moment(std::move(transaction));
        EXPECT_EQ(Node::alive, 0);
    }
}

TEST_F(Transactions, AreDroppedUnrunAtTheEndOfTheSession) {
    auto leftOpen = open();
    leftOpen->push([] { ADD_FAILURE() << "rolled back at the end of the session"; }, u"Unrun");
    tessal::endSession();
    // The handle outlives the session and must find nothing left to roll back.
    leftOpen.reset();
}

TEST_F(Transactions, RestoreAReferenceToAnObjectThatWasDeletedMeanwhile) {
    Node* child = top->add();
    top->set("Favourite", child->toArray());
    top->set("Favourite", top->toArray());
    child->destroy();
    // The first undo brings the deleted child back as the same Node, and the second restores the
    // older reference to it.
    manager().undo(*top);
    manager().undo(*top);
    EXPECT_EQ(top->favourite.get(), child);
}

TEST_F(Transactions, AnnounceAnUnobservablePropertyOnlyOnRequest) {
    EXPECT_FALSE(TransactionManager::createUndoFcn(*top, "Children"));
    manager().push(*top, TransactionManager::createUndoFcn(*top, "Identifier"), u"Quiet");
    manager().undo(*top);
    // Also empties the redo stack, so the redo below replays this step and not the quiet one.
    manager().push(*top, TransactionManager::createUndoFcnAndEvent(*top, "Identifier"), u"Announced");
    manager().undo(*top);
    manager().redo(*top);
    EXPECT_THAT(takeBatches(), ElementsAre(":", "undo:", ": Identifier", "undo: Identifier", "redo: Identifier"));
}

TEST_F(Transactions, AnnounceTheFocusOnceInEachReplay) {
    const auto step = open();
    // The temporary transaction is dropped with this statement and takes its focus event along, so
    // the next call must find the event still needed.
    pushFocusEventLambdaIfNeeded(open(), *top, u"Rolled back");
    pushFocusEventLambdaIfNeeded(step, *top, u"Focus");
    // The step already has its focus closure, so nothing is added and the printout below lists
    // "Focus" alone.
    pushFocusEventLambdaIfNeeded(step, *top, u"Again");
    step->setDescription(u"Look here");
    step->commit();
    manager().undo(*top);
    manager().redo(*top);
    EXPECT_THAT(takeBatches(), ElementsAre(":", "undo: focus=node", "redo: focus=node"));

    std::ostringstream printed;
    const services::io::ConsoleRedirect redirect(printed);
    manager().printStacks();
    EXPECT_THAT(printed.str(), testing::HasSubstr("Undo steps: 1\n    Look here\n      Focus\n  Redo steps: 0"));
}

/// Runs, copies and moves a closure that counts its calls in `calls`, and gives how many closures still hold it.
template <std::size_t Padding>
long exerciseClosure(const std::shared_ptr<int>& calls) {
    {
        // The padding sets the size of the closure, so that both ways of storing it can be tested
        // with the same code.
        UndoFunction original = [calls, padding = std::array<char, Padding>{}] {
            static_cast<void>(padding);
            ++*calls;
        };
        UndoFunction copy = original;
        UndoFunction moved = std::move(original);
        EXPECT_FALSE(original);
        // Four calls follow in all: copy and moved here, then original and moved again once they
        // have been reassigned.
        copy();
        moved();
        original = moved;
        moved = std::move(copy);
        original();
        moved();
        moved = nullptr;
        EXPECT_FALSE(moved);
    }
    // The closures died with the block above, so only the pointer of the caller should remain, and
    // taking it off gives 0.
    return calls.use_count() - 1;
}

TEST(UndoFunctions, RunEveryCopyAndFreeWhatTheyHold) {
    // Closures that fit in place and closures that take a block behave alike.
    for (const auto exercise : {&exerciseClosure<1>, &exerciseClosure<200>}) {
        const auto calls = std::make_shared<int>(0);
        EXPECT_EQ(exercise(calls), 0);
        EXPECT_EQ(*calls, 4);
    }
    // Wrapping an empty std::function or a null pointer has to give an empty UndoFunction, which
    // callers can test before they run it.
    EXPECT_FALSE(UndoFunction(std::function<void()>()));
    EXPECT_FALSE(UndoFunction(static_cast<void (*)()>(nullptr)));
    EXPECT_THROW(UndoFunction()(), std::bad_function_call);
}

}  // namespace
}  // namespace toolbox_testing
