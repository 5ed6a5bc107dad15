/*
 * Exposes an Event to scripts, with its trigger and event functions as observable text-level
 * properties and two hidden parsing methods. Common expression behaviour, such as the Active
 * property, is inherited from the ExpressionBasedComponent class description.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "binding/types/CustomValueTypes.h"
#include "model/Model.h"
#include "reactions/Event.h"

namespace qelcos {
namespace {

class COSEvent final : public ZBCOSClassInfo<Event> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ExpressionBasedComponent>();

        factory.addMethod("parsetrigger", &Event::getTriggerTokens, hidden);
        factory.addMethod("parseeventfcns", &Event::parseTransitionFunctions, hidden);

        factory.addProperty("Trigger", &Event::getTrigger, &Event::setTrigger, observable);
        factory.addProperty("EventFcns", &Event::getTransitionFunctions, &Event::setTransitionFunctions, observable);
        // The delay and its units are hidden and privateSet, so ordinary scripts can read them by
        // name but not assign them.
        factory.addProperty("TriggerDelay", &Event::getTriggerDelay, &Event::setTriggerDelay, hidden | privateSet);
        factory.addProperty("TriggerDelayUnits", &Event::getTriggerDelayUnits, &Event::setTriggerDelayUnits,
                            hidden | privateSet);

        factory.addConstructor(privateAccess);
        // Runs on a copied event to let Event do its own initialization.
        factory.addCopyObj(&Event::initializeOnCopy);
    }
};

}  // namespace

ClassInfoPtr makeCOSEvent() { return std::make_unique<COSEvent>(); }

}  // namespace qelcos
