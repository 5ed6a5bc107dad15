/*
 * Describes UnitWrapper to the host as a ModelComponent defined by a composition and a multiplier,
 * which scripts may construct themselves and search for usages.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "library/UnitWrapper.h"
#include "model/Model.h"
#include "settings/Dose.h"

namespace qelcos {
namespace {

class COSUnitWrapper final : public ZBCOSClassInfo<UnitWrapper> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ModelComponent>();
        factory.addProperty("Composition", &UnitWrapper::getComposition, &UnitWrapper::setComposition, observable);
        factory.addProperty("Multiplier", &UnitWrapper::getMultiplier, &UnitWrapper::setMultiplier, observable);

        factory.addConstructor();
        // Each constructor adds one argument to the one before: name, then composition, then
        // multiplier. Name-value pairs are accepted by these three, so a script can give a
        // multiplier without the longest form.
        factory.addConstructor(&UnitWrapper::setName, nameValuePairs);
        factory.addConstructor(&UnitWrapper::setNameComposition, nameValuePairs);
        factory.addConstructor(&UnitWrapper::setNameCompositionMultiplier, nameValuePairs);

        factory.addMethod("findUsages", &UnitWrapper::findUsages);
        factory.addMethod("findUsages", &UnitWrapper::findUsagesWithModels);
        factory.addMethod("findUsages", &UnitWrapper::findUsagesWithModelsAndDoses);
    }
};

}  // namespace

ClassInfoPtr makeCOSUnitWrapper() { return std::make_unique<COSUnitWrapper>(); }

}  // namespace qelcos
