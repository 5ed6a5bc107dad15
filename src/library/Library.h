#pragma once

#include "core/ModelComponent.h"
#include "core/ZBContainer.h"

namespace qelcos {

class AbstractKineticLaw;
class UnitPrefixWrapper;
class UnitWrapper;

namespace misc_defs {
enum class libtype { unit = 0, unitprefix = 1, kineticlaw = 2 };
enum class RootVectorSource { None = -1, BuiltIn = 0, UserDefined = 1 };
}  // namespace misc_defs

/// Units, unit prefixes and kinetic laws, found by their exact names.
class Library final : public ModelComponent {
public:
    ~Library() override;

    const char* getType() const override { return "Library"; }
    bcomptype getEnumType() const override { return bcomptype::Library; }
    void handleDelete() override;
    bool isOkToDestroy() override;

    /// Null when there is none.
    UnitWrapper* findUnitByName(const std::u16string& name) const;
    UnitPrefixWrapper* findUnitPrefixByName(const std::u16string& name) const;
    AbstractKineticLaw* findAbstractKineticLawByName(const std::u16string& name) const;
    bool contains(misc_defs::libtype type, const std::u16string& name) const;

    /// The caller has checked that the name is free.
    void addUnit(UnitWrapper* unit);
    void addUnitPrefix(UnitPrefixWrapper* prefix);
    void addAbstractKineticLaw(AbstractKineticLaw* law);

    /// The entry lives on without a parent while something refers to it. An unknown name only warns.
    void removeUnitByName(const std::u16string& name);
    void removeUnitPrefixByName(const std::u16string& name);
    void removeAbstractKineticLawByName(const std::u16string& name);

    const IndexedList<UnitWrapper>& getUnits() const { return units_.items(); }
    const IndexedList<UnitPrefixWrapper>& getUnitPrefixes() const { return prefixes_.items(); }
    const IndexedList<AbstractKineticLaw>& getAbstractKineticLaws() const { return laws_.items(); }
    ZBContainer<UnitWrapper>& getUnitContainer() { return units_; }
    ZBContainer<UnitPrefixWrapper>& getUnitPrefixContainer() { return prefixes_; }
    ZBContainer<AbstractKineticLaw>& getAbstractKineticLawContainer() { return laws_; }

private:
    ZBContainer<UnitWrapper> units_{*this};
    ZBContainer<UnitPrefixWrapper> prefixes_{*this};
    ZBContainer<AbstractKineticLaw> laws_{*this};
};

}  // namespace qelcos
