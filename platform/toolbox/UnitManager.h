#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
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

/// "mass", "amount_over_length2"; empty for `Unlisted`.
std::u16string_view getQuantityName(Quantity quantity);

/// The size and the dimension of a unit.
struct Measure {
    /// What one of the unit is in kilograms, moles, meters, seconds, kelvins, amperes and candelas.
    double siFactor = 1;

    /// The power of each base quantity, from `Mass` to `LuminousIntensity`.
    std::array<int, 7> exponents{};

    int getExponent(Quantity base) const { return exponents.at(static_cast<std::size_t>(base)); }
};

template <class Entry>
class Registry;

/// What units and prefixes share. The setters of a registered one take effect at once, or raise and change nothing.
class RegistryEntry {
public:
    const std::u16string& getName() const { return name_; }

protected:
    enum class Standing { Free, Registered, BuiltIn };

    void errorIfBuiltIn() const;

    std::u16string name_;
    Standing standing_ = Standing::Free;

    template <class Entry>
    friend class Registry;
};

/// The definition of a unit: a multiple of a composition. A base unit is composed of itself.
class UnitRepresentation : public RegistryEntry {
public:
    const std::u16string& getCompositionString() const { return composition_; }
    double getMultiplier() const { return multiplier_; }
    void setName(std::u16string name);
    void setCompositionString(std::u16string composition);
    void setMultiplier(double multiplier);

private:
    std::u16string composition_;
    double multiplier_ = 1;
};

class UnitPrefix : public RegistryEntry {
public:
    int getExponent() const { return exponent_; }
    void setName(std::u16string name);

    /// Raises for anything but a whole number.
    void setExponent(double exponent);

private:
    int exponent_ = 0;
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
    Measure measure(const std::u16string& composition) const;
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
