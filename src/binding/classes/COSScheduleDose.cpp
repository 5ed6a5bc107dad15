/*
 * Describes ScheduleDose to the host as a Dose whose amounts, rates and times are observable
 * properties.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "settings/ScheduleDose.h"

namespace qelcos {
namespace {

class COSScheduleDose final : public ZBCOSClassInfo<ScheduleDose> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<Dose>();
        factory.addProperty("Amount", &ScheduleDose::getAmount, &ScheduleDose::setAmount, observable);
        factory.addProperty("Rate", &ScheduleDose::getRate, &ScheduleDose::setRate, observable);
        factory.addProperty("Time", &ScheduleDose::getTime, &ScheduleDose::setTime, observable);
        // No access option is given, unlike the private constructors of model parts such as Rule,
        // so scripts can create this dose directly.
        factory.addConstructor();
    }
};

}  // namespace

ClassInfoPtr makeCOSScheduleDose() { return std::make_unique<COSScheduleDose>(); }

}  // namespace qelcos
