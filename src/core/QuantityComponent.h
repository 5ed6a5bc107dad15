#pragma once

#include <memory>

#include "core/ModelComponent.h"

namespace qelcos {

/// A compartment, species or parameter: a value with its units. The setters record no undo step.
class QuantityComponent : public ModelComponent {
public:
    QuantityComponent() = default;
    QuantityComponent(std::u16string units, double value, bool constant, bool boundaryCondition);

    double getValue() const { return value_; }
    void setValue(double value);

    /// Raises for a value that this kind refuses.
    virtual void verifyValue(double /*value*/) const {}

    const std::u16string& getUnits() const;

    /// Trims and stores. Units that are refused are stored too, with a warning.
    virtual void setUnits(std::u16string units);
    void setUnitsInternal(std::u16string units);
    virtual void verifyUnits(const std::u16string& units) const { verifyUnitsStatic(units); }

    /// Raises unless the text is empty or a composition of known units.
    static void verifyUnitsStatic(const std::u16string& units);

    bool getConstantValue() const { return constant_; }
    void setConstantValue(bool constant);
    bool getBoundaryCondition() const { return boundaryCondition_; }
    void setBoundaryCondition(bool boundaryCondition);

    /// The parent's name; empty without one.
    virtual std::u16string getScope() const;

    /// Behind the former names of these properties. They announce the change under the present name too.
    void setValue_deprecated(double value);
    void setUnits_deprecated(std::u16string units);
    void setConstantValue_deprecated(bool constant);

    /// Changes both or neither.
    void setNameAndValue(std::u16string name, double value);

private:
    // The flags come first, in the room that the base leaves at its end.
    bool constant_ = true;
    bool boundaryCondition_ = false;
    std::unique_ptr<std::u16string> units_;  // null while there are none, as in most quantities
    double value_ = 1.0;
};

}  // namespace qelcos
