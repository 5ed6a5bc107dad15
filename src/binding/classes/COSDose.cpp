#include "binding/classes/ZBCOSClassInfo.h"
#include "core/Edit.h"
#include "core/QuantityComponent.h"
#include "host/Functions.h"
#include "model/Model.h"
#include "settings/Dose.h"

namespace qelcos {
namespace {

std::vector<kxArray> getTable(kcos::COSClient /*client*/, int /*nlhs*/, std::span<const kxArray> inputs) {
    // Scripts may catch a refusal and go on, so each call that they make takes back its own.
    const TransactionFramework::Savepoint savepoint;
    return inCallFcn("Velorin.function.internal.DoseHelper.getDoseTable", 1, inputs);
}

std::vector<kxArray> setTable(kcos::COSClient /*client*/, int /*nlhs*/, std::span<const kxArray> inputs) {
    // The helper writes column by column, and a refused column must take the earlier ones back.
    // A script that calls this may catch the refusal and go on.
    auto edit = openSavepoint(fromKxArray<Dose&>(inputs.front()));
    const TransactionFramework::Savepoint savepoint;
    inCallFcn("Velorin.function.internal.DoseHelper.setDoseTable", 0, inputs);
    edit->commit();
    return {inputs.front()};
}

class COSDose final : public ZBCOSClassInfo<Dose> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ModelComponent>();

        factory.addProperty("Active", &Dose::getActive, &Dose::setActive, observable);
        factory.addProperty("AmountUnits", &Dose::getAmountUnits, &Dose::setAmountUnits, observable);
        factory.addProperty("DurationParameterName", &Dose::getDurationParameterName, &Dose::setDurationParameterName,
                            observable);
        factory.addProperty("EventMode", &Dose::getEventMode, &Dose::setEventMode, observable);
        factory.addProperty("LagParameterName", &Dose::getLagParameterName, &Dose::setLagParameterName, observable);
        factory.addProperty("RateUnits", &Dose::getRateUnits, &Dose::setRateUnits, observable);
        factory.addProperty("TargetName", &Dose::getTargetName, &Dose::setTargetName, observable);
        factory.addProperty("TimeUnits", &Dose::getTimeUnits, &Dose::setTimeUnits, observable);

        const std::string doses(kHostClass<Dose>.name);
        factory.addForwardingMethod("getTable", {{doses}, {"any"}}, getTable, sealed);
        factory.addForwardingMethod("setTable", {{doses, "any"}, {doses}}, setTable, sealed);
        factory.addCopyObj(&Dose::initializeOnCopy);
        factory.addCopyObj(sealed | hidden);
        factory.addMethod("resolvetarget", &Dose::resolveTarget, hidden);
        factory.addMethod("resolveparameter", &Dose::resolveParameter, hidden);
    }
};

}  // namespace

ClassInfoPtr makeCOSDose() { return std::make_unique<COSDose>(); }

}  // namespace qelcos
