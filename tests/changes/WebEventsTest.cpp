#include <gtest/gtest.h>

#include "changes/WebEvents.h"
#include "core/QuantityComponent.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/Reaction.h"
#include "support/Session.h"

namespace {

using namespace session;
using namespace qelcos;

/// The answer for one class does not carry over to an object of the next, in whatever order the classes come.
TEST(WebEventsTest, CastOnceAnswersForEachObjectsOwnClass) {
    const kxArray handle = call("Velorin.Model", "m");
    Model& model = native<Model>(handle);
    const ZBCOSAPI* reaction = model.addReaction(u"A -> B");
    const ZBCOSAPI* k = model.addParameterName(u"k");
    for (const ZBCOSAPI* object : {reaction, k, k, reaction, static_cast<const ZBCOSAPI*>(&model), reaction}) {
        EXPECT_EQ(EventDispatcher::castOnce<ExpressionBasedComponent>(object),
                  dynamic_cast<const ExpressionBasedComponent*>(object));
        EXPECT_EQ(EventDispatcher::castOnce<QuantityComponent>(object), dynamic_cast<const QuantityComponent*>(object));
    }
    EXPECT_EQ(EventDispatcher::castOnce<QuantityComponent>(nullptr), nullptr);
    call("delete", handle);
}

/// A species whose compartment is deleted, for undo to bring back, keeps its parent but is not live. An event
/// would give the host a handle to it, which would own it and free it with the handle, under the undo step.
TEST(WebEventsTest, TellsOfNoChangeToAnObjectThatIsNotLive) {
    const kxArray model = call("Velorin.Model", "m");
    set(get(model, "Parent"), "SendJSEvents", true);
    call("Velorin.Transaction.addstack", model);
    const kxArray compartment = call("addcompartment", model, "c");
    const Species& species = native<Species>(call("addspecies", compartment, "s"));
    call("delete", compartment);
    tessal::takeWebEvents();
    EventDispatcher::sendPropertyChangedEvent(species, "Value", u"");
    EXPECT_EQ(tessal::takeWebEvents().size(), 0U);
    call("Velorin.Transaction.undo", model);
    EXPECT_EQ(get(get(model, "Species"), "Name"), value("s"));
    call("delete", model);
}

}  // namespace
