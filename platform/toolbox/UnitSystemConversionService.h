#pragma once

#include <string>
#include <vector>

namespace qelcos {
class QuantityComponent;
}

class UnitSystemConversionService {
public:
    virtual ~UnitSystemConversionService() = default;

    /// For each quantity, the factor that brings its value into these units of time, amount and mass, and SI
    /// units for all else; 1 for a quantity without units. An empty text or "<automatic>" means the SI unit.
    virtual std::vector<double> getMultipliers(const std::vector<qelcos::QuantityComponent*>& quantities,
                                               const std::u16string& timeUnits, const std::u16string& amountUnits,
                                               const std::u16string& massUnits) const = 0;
};

const UnitSystemConversionService& getUnitSystemConversionServiceFcn();
