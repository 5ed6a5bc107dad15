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
    /// The units manager forgets the user's units and prefixes that go with it.
    ~Library() override;

    const char* getType() const override { return "Library"; }
    bcomptype getEnumType() const override { return bcomptype::Library; }

    /// Warns and answers false for the root's libraries.
    bool isOkToDestroy() override;

    /// Null when there is none.
    UnitWrapper* findUnitByName(const std::u16string& name) const;
    UnitPrefixWrapper* findUnitPrefixByName(const std::u16string& name) const;
    AbstractKineticLaw* findAbstractKineticLawByName(const std::u16string& name) const;
    ModelComponent* find(misc_defs::libtype type, const std::u16string& name) const;
    bool contains(misc_defs::libtype type, const std::u16string& name) const { return find(type, name) != nullptr; }

    /// The caller has checked that the name is free.
    void addUnit(UnitWrapper* unit);
    void addUnitPrefix(UnitPrefixWrapper* prefix);
    void addAbstractKineticLaw(AbstractKineticLaw* law);

    /// The units manager forgets the entry, which lives on without a parent while something refers to it. An unknown
    /// name only warns.
    void removeUnitByName(const std::u16string& name);
    void removeUnitPrefixByName(const std::u16string& name);

    /// The same for a kinetic law, which the units manager does not know.
    void removeAbstractKineticLawByName(const std::u16string& name);

    /// Takes an entry out and tells no one, not even the units manager.
    void detach(ModelComponent& entry);

    const IndexedList<UnitWrapper>& getUnits() const { return units_.items(); }
    const IndexedList<UnitPrefixWrapper>& getUnitPrefixes() const { return prefixes_.items(); }
    const IndexedList<AbstractKineticLaw>& getAbstractKineticLaws() const { return laws_.items(); }
    ZBContainer<AbstractKineticLaw>& getAbstractKineticLawContainer() { return laws_; }

private:
    ZBContainer<UnitWrapper> units_{*this};
    ZBContainer<UnitPrefixWrapper> prefixes_{*this};
    ZBContainer<AbstractKineticLaw> laws_{*this};
};

}  // namespace qelcos
