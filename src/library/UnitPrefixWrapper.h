#pragma once

#include "library/UnitComponent.h"

namespace QWUnits {
class UnitPrefix;
}

namespace qelcos {

/// A unit prefix of the units manager as a component: a name for a power of ten.
class UnitPrefixWrapper final : public UnitComponent {
public:
    /// A new prefix, which the units manager knows only while it is in the user library.
    UnitPrefixWrapper();
    explicit UnitPrefixWrapper(std::shared_ptr<QWUnits::UnitPrefix> prefix);

    void setNameExponent(std::u16string name, double exponent);

    const char* getType() const override { return "unitprefix"; }
    bcomptype getEnumType() const override { return bcomptype::UnitPrefix; }
    const std::shared_ptr<QWUnits::UnitPrefix>& getPrefix() const { return prefix_; }

    /// A whole number; the setter raises for any other.
    double getExponent() const;
    void setExponent(double exponent);

    /// The same name and exponent.
    bool isEquivalentTo(const UnitPrefixWrapper& other) const;

private:
    void nameEntry(const std::u16string& name) override;

    std::shared_ptr<QWUnits::UnitPrefix> prefix_;
};

}  // namespace qelcos
