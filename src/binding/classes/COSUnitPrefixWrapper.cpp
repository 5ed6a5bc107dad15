/*
 * Describes UnitPrefixWrapper to the host as a ModelComponent with an exponent, which scripts may
 * construct themselves and search for usages.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "library/UnitPrefixWrapper.h"
#include "model/Model.h"
#include "settings/Dose.h"

namespace qelcos {
namespace {

class COSUnitPrefixWrapper final : public ZBCOSClassInfo<UnitPrefixWrapper> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ModelComponent>();
        factory.addProperty("Exponent", &UnitPrefixWrapper::getExponent, &UnitPrefixWrapper::setExponent, observable);

        factory.addConstructor();
        // The constructors take nothing, a name, or a name and an exponent. The last two also
        // accept name-value pairs after those arguments, while the empty form does not.
        factory.addConstructor(&UnitPrefixWrapper::setName, nameValuePairs);
        factory.addConstructor(&UnitPrefixWrapper::setNameExponent, nameValuePairs);

        // The search widens by argument: none, then models, then models and doses.
        factory.addMethod("findUsages", &UnitPrefixWrapper::findUsages);
        factory.addMethod("findUsages", &UnitPrefixWrapper::findUsagesWithModels);
        factory.addMethod("findUsages", &UnitPrefixWrapper::findUsagesWithModelsAndDoses);
    }
};

}  // namespace

ClassInfoPtr makeCOSUnitPrefixWrapper() { return std::make_unique<COSUnitPrefixWrapper>(); }

}  // namespace qelcos
