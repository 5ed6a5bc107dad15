/*
 * Works out, for each quantity, the factor that takes a value in its own units to a chosen system
 * of time, amount and mass units. The three system units are resolved to SI factors first, so a
 * wrong one raises even for an empty list. Each quantity's SI factor is then divided by the
 * matching powers of those three.
 */
#include <cmath>
#include <unordered_map>

#include "core/Messages.h"
#include "core/QuantityComponent.h"
#include "services/ServiceMessages.h"
#include "settings/ConfigurationSet.h"
#include "toolbox/UnitManager.h"
#include "toolbox/UnitSystemConversionService.h"

namespace qelcos {
namespace {

using QWUnits::Quantity;
using QWUnits::UnitManager;

/// The unit that a system of units has for one base quantity.
struct BaseUnit {
    Quantity base;
    double siFactor;
};

BaseUnit baseUnit(Quantity base, const std::u16string& units) {
    // An empty or automatic unit stands for SI, and its factor 1 leaves the target unchanged at
    // any exponent.
    if (units.empty() || units == kAutomaticUnits) return {base, 1};
    if (UnitManager::Instance().getQuantityIdxFromCompositionString(units) != base) {
        qelError("Velorin:InvalidSystemUnits", Velorin::services::WrongSystemUnits(units, getQuantityName(base)));
    }
    return {base, UnitManager::Instance().measure(units).siFactor};
}

QWUnits::Measure measureOf(const QuantityComponent& quantity) {
    if (quantity.getUnits().empty()) return {};
    try {
        return UnitManager::Instance().measure(quantity.getUnits());
    } catch (const IUserException& error) {
        // Keeps the caught error's identifier, so handlers that test it still match, while the
        // text gains the quantity's type and name.
        qelError(error.GetID(),
                 Velorin::services::UnitsNotConvertible(quantity.getType(), quantity.getDisplayQualifiedName(),
                                                        error.GetUnicodeMessageTxt()));
    }
}

double multiplierOf(const QuantityComponent& quantity, std::span<const BaseUnit> system) {
    const QWUnits::Measure measure = measureOf(quantity);
    double target = 1;
    // With hours as the time unit, 'minute' gives 60 / 3600^1 = 1/60, and '1/minute' gives (1/60)
    // / 3600^-1 = 60.
    for (const auto [base, siFactor] : system) target *= std::pow(siFactor, measure.getExponent(base));
    return measure.siFactor / target;
}

class UnitSystemConversion final : public UnitSystemConversionService {
    std::vector<double> getMultipliers(const std::vector<QuantityComponent*>& quantities,
                                       const std::u16string& timeUnits, const std::u16string& amountUnits,
                                       const std::u16string& massUnits) const override {
        const std::array system{baseUnit(Quantity::Time, timeUnits), baseUnit(Quantity::Amount, amountUnits),
                                baseUnit(Quantity::Mass, massUnits)};
        std::unordered_map<std::u16string_view, double> byUnits;
        std::vector<double> multipliers;
        for (const QuantityComponent* quantity : quantities) {
            const auto [known, isNew] = byUnits.try_emplace(quantity->getUnits());
            // Quantities with equal units share one result, so an error names only the first of
            // them.
            if (isNew) known->second = multiplierOf(*quantity, system);
            multipliers.push_back(known->second);
        }
        return multipliers;
    }
};

}  // namespace
}  // namespace qelcos

const UnitSystemConversionService& getUnitSystemConversionServiceFcn() {
    static const qelcos::UnitSystemConversion service;
    return service;
}
