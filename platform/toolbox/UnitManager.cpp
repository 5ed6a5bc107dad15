/*
 * Fills the registries of units and prefixes and builds the public calls on them. Each registry
 * loads its table on first use and is never destroyed, so lookups still work during program exit.
 * Evaluation reads the same registries, and apart from the map of typical quantities no measure is
 * kept between calls, so a changed entry shows in the next evaluation.
 */
#include "toolbox/UnitManager.h"

#include <cmath>
#include <limits>
#include <map>

#include "toolbox/UnitRegistry.h"
#include "toolbox/UnitTables.h"

namespace QWUnits {

// Rows and enumerators are converted into each other by plain casts, so their counts must match.
// The order is not covered by this check.
static_assert(std::size(tables::kQuantities) == static_cast<std::size_t>(Quantity::Dimensionless) + 1);

template <>
Registry<UnitRepresentation>& Registry<UnitRepresentation>::instance() {
    static Registry& registry = *[] {
        auto* filled = new Registry;
        for (const auto& row : tables::kUnits) {
            UnitRepresentation unit;
            // The setters come before `addBuiltIn`, as they refuse changes to a built-in entry.
            // The composition is stored unparsed here, so a row may name a unit further down the
            // table.
            unit.setCompositionString(std::u16string(row.composition));
            unit.setMultiplier(row.multiplier);
            filled->addBuiltIn(row.name, std::move(unit));
        }
        return filled;
    }();
    return registry;
}

template <>
Registry<UnitPrefix>& Registry<UnitPrefix>::instance() {
    static Registry& registry = *[] {
        auto* filled = new Registry;
        for (const auto& row : tables::kPrefixes) {
            UnitPrefix prefix;
            prefix.setExponent(row.exponent);
            filled->addBuiltIn(row.name, std::move(prefix));
        }
        return filled;
    }();
    return registry;
}

std::u16string_view getQuantityName(Quantity quantity) {
    return quantity == Quantity::Unlisted ? u"" : tables::kQuantities[static_cast<std::size_t>(quantity)].name;
}

void RegistryEntry::errorIfBuiltIn() const {
    if (standing_ == Standing::BuiltIn) qelError("Velorin:Units:BuiltIn", Velorin::toolbox::UnitIsBuiltIn(name_));
}

void UnitRepresentation::setName(std::u16string name) { units().rename(*this, std::move(name)); }

void UnitRepresentation::setCompositionString(std::u16string composition) {
    errorIfBuiltIn();
    // Checked before the assignment, so a refused composition leaves the old one in place. A unit
    // not yet registered takes any string, which `registerUnit` checks later.
    if (standing_ == Standing::Registered) errorIfInvalidDefinition(name_, composition);
    composition_ = std::move(composition);
}

void UnitRepresentation::setMultiplier(double multiplier) {
    errorIfBuiltIn();
    multiplier_ = multiplier;
}

void UnitPrefix::setName(std::u16string name) { prefixes().rename(*this, std::move(name)); }

void UnitPrefix::setExponent(double exponent) {
    errorIfBuiltIn();
    // NaN differs from its own truncation and infinity exceeds the limit, so both are refused, as
    // is 2.5, and the cast below is always defined.
    if (exponent != std::trunc(exponent) || std::abs(exponent) > std::numeric_limits<int>::max()) {
        qelError("Velorin:Units:InvalidExponent", Velorin::toolbox::InvalidExponent(exponent));
    }
    exponent_ = static_cast<int>(exponent);
}

std::shared_ptr<UnitPrefix> UnitPrefixManager::createUnitPrefix() const { return std::make_shared<UnitPrefix>(); }

std::shared_ptr<UnitPrefix> UnitPrefixManager::getUnitPrefix(const std::u16string& name) const {
    return prefixes().find(name);
}

std::vector<std::u16string> UnitPrefixManager::getPrefixNames() const {
    std::vector<std::u16string> names;
    for (const auto& prefix : prefixes().getEntries()) names.push_back(prefix->getName());
    return names;
}

void UnitPrefixManager::registerPrefix(std::shared_ptr<UnitPrefix> prefix) { prefixes().add(std::move(prefix)); }

void UnitPrefixManager::unregisterPrefix(const std::u16string& name) { prefixes().remove(name); }

UnitManager& UnitManager::Instance() {
    static UnitManager manager;
    return manager;
}

UnitPrefixManager& UnitManager::getUnitPrefixManager() {
    static UnitPrefixManager manager;
    return manager;
}

Quantity UnitManager::getQuantityIdxFromCompositionString(const std::u16string& composition) const {
    static const auto quantities = [this] {
        std::map<decltype(Measure::exponents), Quantity> byExponents;
        for (int index = 0; const auto& row : tables::kQuantities) {
            // Only exponents are compared, so `m` and `km` give the same quantity. Where two rows
            // share exponents, `emplace` keeps the earlier one.
            byExponents.emplace(measure(std::u16string(row.typicalUnit)).exponents, static_cast<Quantity>(index++));
        }
        return byExponents;
    }();
    const auto found = quantities.find(measure(composition).exponents);
    return found == quantities.end() ? Quantity::Unlisted : found->second;
}

void UnitManager::errForInvalidUnitComposition(const std::u16string& composition) const { measure(composition); }

std::shared_ptr<UnitRepresentation> UnitManager::createUnitRepresentation() const {
    return std::make_shared<UnitRepresentation>();
}

std::shared_ptr<UnitRepresentation> UnitManager::getUnitRepresentation(const std::u16string& name) const {
    return units().find(name);
}

// Goes by whole names: a prefixed word such as `km` can be measured without being registered.
bool UnitManager::isUnitRegistered(const std::u16string& name) const { return units().find(name) != nullptr; }

std::vector<std::u16string> UnitManager::getUnitNames() const {
    // Sorts the names in the order of `Quantity`. Within one quantity they keep registry order, as
    // a multimap keeps equal keys in the order of insertion.
    std::multimap<Quantity, std::u16string> byQuantity;
    for (const auto& unit : units().getEntries()) {
        try {
            byQuantity.emplace(getQuantityIdxFromCompositionString(unit->getName()), unit->getName());
        } catch (const foundation::core::except::IUserException&) {
            // A unit that it is composed of has been removed.
            byQuantity.emplace(Quantity::Unlisted, unit->getName());
        }
    }
    std::vector<std::u16string> names;
    for (auto& [quantity, name] : byQuantity) names.push_back(std::move(name));
    return names;
}

void UnitManager::registerUnit(std::shared_ptr<UnitRepresentation> unit) {
    units().errorIfReserved(unit->getName());
    // Evaluates the composition in full, so the units it names must be registered first. A failure
    // here comes before `add` and leaves the registry unchanged.
    errorIfInvalidDefinition(unit->getName(), unit->getCompositionString());
    units().add(std::move(unit));
}

void UnitManager::unregisterUnit(const std::u16string& name) { units().remove(name); }

}  // namespace QWUnits
