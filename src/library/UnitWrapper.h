#pragma once

#include "library/UnitComponent.h"

namespace QWUnits {
class UnitRepresentation;
}

namespace qelcos {

/// A unit of the units manager as a component: a multiple of a composition of other units.
class UnitWrapper final : public UnitComponent {
public:
    /// A new unit, which the units manager knows only while it is in the user library.
    UnitWrapper();
    explicit UnitWrapper(std::shared_ptr<QWUnits::UnitRepresentation> representation);

    void setNameComposition(std::u16string name, std::u16string composition);
    void setNameCompositionMultiplier(std::u16string name, std::u16string composition, double multiplier);

    const char* getType() const override { return "unit"; }
    bcomptype getEnumType() const override { return bcomptype::Unit; }
    const std::shared_ptr<QWUnits::UnitRepresentation>& getRepresentation() const { return representation_; }

    /// A composition is checked when the unit enters the library, and at once while it is there.
    const std::u16string& getComposition() const;
    void setComposition(std::u16string composition);
    double getMultiplier() const;
    void setMultiplier(double multiplier);

    /// The same name, composition text and multiplier.
    bool isEquivalentTo(const UnitWrapper& other) const;

private:
    void nameEntry(const std::u16string& name) override;

    std::shared_ptr<QWUnits::UnitRepresentation> representation_;
};

}  // namespace qelcos
