#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QWUnits {

/// What a composition measures.
enum class Quantity {
    Unlisted = -1,
    Mass,
    Amount,
    Length,
    Time,
    Temperature,
    Current,
    LuminousIntensity,
    Area,
    Volume,
    Energy,
    Velocity,
    Acceleration,
    Pressure,
    Power,
    Concentration,
    Density,
    Frequency,
    Force,
    Charge,
    Potential,
    Capacitance,
    Resistance,
    Conductance,
    MagneticFlux,
    MagneticFluxDensity,
    Inductance,
    AbsorbedDose,
    CatalyticActivity,
    OneOverAmountTime,
    OneOverAmountAmountTime,
    MassOverTime,
    ConcentrationOverTime,
    AmountOverLength,
    AmountOverLength2,
    MassOverLength,
    MassOverLength2,
    Dimensionless
};

/// The definition of a unit. The setters of a registered one take effect at once, or raise and change nothing.
class UnitRepresentation {
public:
    const std::u16string& getName() const;
    const std::u16string& getCompositionString() const;
    double getMultiplier() const;
    void setName(std::u16string name);
    void setCompositionString(std::u16string composition);
    void setMultiplier(double multiplier);
};

class UnitPrefix {
public:
    const std::u16string& getName() const;
    int getExponent() const;
    void setName(std::u16string name);
    void setExponent(double exponent);
};

class UnitPrefixManager {
public:
    std::shared_ptr<UnitPrefix> createUnitPrefix() const;

    /// Null for an unknown name.
    std::shared_ptr<UnitPrefix> getUnitPrefix(const std::u16string& name) const;
    std::vector<std::u16string> getPrefixNames() const;

    /// Replaces a user's prefix of that name; raises for a built-in or an empty name.
    void registerPrefix(std::shared_ptr<UnitPrefix> prefix);
    void unregisterPrefix(const std::u16string& name);
};

/// The known units, and the parser of compositions such as `milligram/(liter*hour^2)`. An unknown word,
/// bad syntax or a cycle is a user error.
class UnitManager {
public:
    static UnitManager& Instance();

    Quantity getQuantityIdxFromCompositionString(const std::u16string& composition) const;
    void errForInvalidUnitComposition(const std::u16string& composition) const;

    std::shared_ptr<UnitRepresentation> createUnitRepresentation() const;

    /// Null for an unknown name.
    std::shared_ptr<UnitRepresentation> getUnitRepresentation(const std::u16string& name) const;
    bool isUnitRegistered(const std::u16string& name) const;

    /// Grouped by quantity.
    std::vector<std::u16string> getUnitNames() const;

    /// Replaces a user's unit of that name; raises for a built-in name, an empty name or a bad composition.
    void registerUnit(std::shared_ptr<UnitRepresentation> unit);
    void unregisterUnit(const std::u16string& name);

    UnitPrefixManager& getUnitPrefixManager();
};

class QuantityStringParser {
public:
    /// Whether `text` uses the unit (or the prefix) `name` as a whole word. Never raises.
    static bool doesStringContainUnitOrPrefix(const std::u16string& name, const std::u16string& text, bool isUnit);
};

}  // namespace QWUnits
