/*
 * Describes the kinetic law class to the host by handing the factory its superclass, observable
 * properties, constructor and methods as member pointers.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Model.h"
#include "reactions/AbstractKineticLaw.h"
#include "reactions/Reaction.h"

namespace qelcos {
namespace {

class COSAbstractKineticLaw final : public ZBCOSClassInfo<AbstractKineticLaw> {
    void defineMembers(ZBCOSFactory& factory) const override {
        using Law = AbstractKineticLaw;
        factory.addSuperclass<ModelComponent>();

        factory.addProperty("Expression", &Law::getExpression, &Law::setExpression, observable);
        factory.addProperty("ParameterVariables", &Law::getParameterVariables, &Law::setParameterVariables, observable);
        factory.addProperty("SpeciesVariables", &Law::getSpeciesVariables, &Law::setSpeciesVariables, observable);

        factory.addConstructor(&Law::initialize, nameValuePairs);
        // The registered name is all lower case, unlike the member it calls, so a case-sensitive
        // search for one misses the other.
        factory.addMethod("getparsedexpression", &Law::getParsedExpression);
        factory.addMethod("findUsages", &Law::findUsages);
    }
};

}  // namespace

// The class has internal linkage, so other source files can create it only through this function.
ClassInfoPtr makeCOSAbstractKineticLaw() { return std::make_unique<COSAbstractKineticLaw>(); }

}  // namespace qelcos
