/*
 * Describes Observable to the host as a kind of ExpressionBasedComponent, by pairing script names
 * with member functions of the native class. Scripts cannot construct one themselves, as the
 * constructor is private. Names that are registered more than once are overloads, told apart by
 * the arguments their native functions take.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "core/QuantityComponent.h"
#include "model/Model.h"
#include "reactions/Observable.h"
#include "settings/Dose.h"
#include "settings/Variant.h"

namespace qelcos {
namespace {

class COSObservable final : public ZBCOSClassInfo<Observable> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ExpressionBasedComponent>();

        factory.addProperty("Expression", &Observable::getExpressionString, &Observable::setExpressionString,
                            observable);
        factory.addProperty("Units", &Observable::getUnits, &Observable::setUnits, observable);

        factory.addConstructor(privateAccess);
        // The three overloads grow by one argument at a time: none, then doses, then doses and
        // variants.
        factory.addMethod("findUsages", &Observable::findUsages, sealed);
        factory.addMethod("findUsages", &Observable::findUsagesWithDoses, sealed);
        factory.addMethod("findUsages", &Observable::findUsagesWithDosesAndVariants, sealed);
        factory.addStaticMethod("getDependencies", &Observable::getDependencies, hidden);
        factory.addStaticMethod("isValidName", &Observable::isValidName, hidden);
        factory.addStaticMethod("isValidUnits", &Observable::isValidUnits, hidden);
        factory.addMethod("parseexpression", &Observable::parseExpression, hidden);
        // Copying into a model has two forms, and the second takes an option as well.
        factory.addCopyObj(&Observable::initializeOnCopyToModel);
        factory.addCopyObj(&Observable::initializeOnCopyToModelWithOption);
    }
};

}  // namespace

ClassInfoPtr makeCOSObservable() { return std::make_unique<COSObservable>(); }

}  // namespace qelcos
