/*
 * Describes Parameter to the host as a QuantityComponent, adding older property names, moves and
 * copies to what it inherits. The constructor is private, so scripts get parameters by other ways
 * than constructing them.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"

namespace qelcos {
namespace {

class COSParameter final : public ZBCOSClassInfo<Parameter> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<QuantityComponent>();

        // The second names hold no value of their own: ValueUnits reads through getUnits. Writes
        // go to separate deprecated setters, so a change to the ordinary setter may need a look at
        // these too.
        factory.addProperty("ValueUnits", &Parameter::getUnits, &Parameter::setUnits_deprecated, secondName);
        factory.addProperty("ConstantValue", &Parameter::getConstantValue, &Parameter::setConstantValue_deprecated,
                            secondName);

        factory.addConstructor(privateAccess);
        // Three destinations, each with and without an option, make six overloads of "move".
        factory.addMethod("move", &Parameter::moveToModel);
        factory.addMethod("move", &Parameter::moveToModelWithOption);
        factory.addMethod("move", &Parameter::moveToKineticLaw);
        factory.addMethod("move", &Parameter::moveToKineticLawWithOption);
        factory.addMethod("move", &Parameter::moveToReaction);
        factory.addMethod("move", &Parameter::moveToReactionWithOption);
        factory.addStaticMethod("isValidUnits", &Parameter::isValidUnits, hidden);
        factory.addCopyObj(&Parameter::initializeOnCopy);
        factory.addCopyObj(&Parameter::initializeOnCopyWithOption);
    }
};

}  // namespace

ClassInfoPtr makeCOSParameter() { return std::make_unique<COSParameter>(); }

}  // namespace qelcos
