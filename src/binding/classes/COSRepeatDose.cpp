/*
 * Describes RepeatDose to the host as a Dose with five further properties that set out a regular
 * series, each readable, writable and observable.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "binding/types/CustomValueTypes.h"
#include "settings/RepeatDose.h"

namespace qelcos {
namespace {

class COSRepeatDose final : public ZBCOSClassInfo<RepeatDose> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<Dose>();
        // The quoted names are what scripts write. A native accessor can be renamed freely, but
        // changing a quoted name breaks the scripts that use it.
        factory.addProperty("Amount", &RepeatDose::getAmount, &RepeatDose::setAmount, observable);
        factory.addProperty("Interval", &RepeatDose::getInterval, &RepeatDose::setInterval, observable);
        factory.addProperty("Rate", &RepeatDose::getRate, &RepeatDose::setRate, observable);
        factory.addProperty("RepeatCount", &RepeatDose::getRepeatCount, &RepeatDose::setRepeatCount, observable);
        factory.addProperty("StartTime", &RepeatDose::getStartTime, &RepeatDose::setStartTime, observable);
    }
};

}  // namespace

ClassInfoPtr makeCOSRepeatDose() { return std::make_unique<COSRepeatDose>(); }

}  // namespace qelcos
