// The table dumped section by section, and as printed text.

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "core/SymbolTableIndex.h"
#include "host/Text.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

using NamespaceId = SymbolTable::NamespaceId;
using ScopeFlag = SymbolTable::ScopeFlag;

// One namespace to list: `field` names it in the result of `dump()`, `title` heads it in the text
// of `print()`.
struct Section {
    NamespaceId id;
    const char* field;
    const char* title;
};

// The order here is the order of the output in both forms. `NamespaceId::Undefined` can't be
// added: it is the size of the index's array, so looking it up would throw. Both callers handle
// undefined names separately, after this loop.
constexpr auto kSections = std::to_array<Section>({
    {NamespaceId::Species, "species", "Species namespace"},
    {NamespaceId::Compartments, "compartments", "Compartment namespace"},
    {NamespaceId::ModelParameters, "modelParameters", "Parameter namespace"},
    {NamespaceId::ReactionParameters, "reactionParameters", "Reaction parameter namespace"},
    {NamespaceId::Reactions, "reactions", "Reaction namespace"},
    {NamespaceId::Variants, "variants", "Variant namespace"},
    {NamespaceId::Doses, "doses", "Dose namespace"},
    {NamespaceId::Observables, "observables", "Observable namespace"},
    {NamespaceId::ConfigSets, "configsets", "Configset namespace"},
});

// A scope without a case of its own gives an empty string, not null, so the result can always be
// streamed.
const char* getScopeName(ScopeFlag scope) {
    switch (scope) {
    case ScopeFlag::Species: return "species";
    case ScopeFlag::Compartment: return "compartment";
    case ScopeFlag::ModelParameter: return "modelParameter";
    case ScopeFlag::AnyParameter: return "anyParameter";
    case ScopeFlag::Quantity: return "quantity";
    case ScopeFlag::QuantityOrObservable: return "quantityOrObservable";
    default: return "";
    }
}

using Row = SymbolTable::DumpRow;

// Rows point at the components and their live listener lists, so they must not outlive either.
std::vector<Row> rowsOf(const SymbolNamespace& names) {
    std::vector<Row> rows, byName;
    for (const ModelComponent* component : names.sortedByKey()) {
        const SymbolEntry& entry = *SymbolNamespace::entryOf(*component);
        rows.push_back({entry.key, "pqn", component, &component->getListeners()});
        // A component with a plain name gets a second row with the same listeners, so counting
        // rows counts it twice.
        if (entry.plainLength > 0) byName.push_back({entry.plainKey(), "name", component, &component->getListeners()});
    }
    // Key order need not be plain name order, hence the second sort. Being stable, it keeps equal
    // plain names in key order: k, a, k becomes a, k, k, with the first k still first.
    std::ranges::stable_sort(byName, {}, &Row::symbol);
    rows.insert(rows.end(), byName.begin(), byName.end());
    return rows;
}

void printLine(std::ostream& out, const ModelComponent& component) {
    constexpr std::size_t kLongestKey = 40;
    constexpr std::size_t kAddressEnd = 54;
    std::u16string key(SymbolNamespace::entryOf(component)->key);
    const std::size_t length = STDStringHelpers::truncateString(key, kLongestKey);
    // The width pads the address to end at column 54: a key of length 10 leaves 44, one of 40
    // leaves 14.
    out << fl::i18n::to_string(key) << std::setw(static_cast<int>(kAddressEnd - length)) << &component << '\t'
        << component.getInUseCount() << '\n';
}

}  // namespace

std::vector<SymbolTable::DumpSection> SymbolTable::dump() const {
    std::vector<DumpSection> sections;
    sections.reserve(kSections.size() + 1);
    for (const Section& section : kSections) sections.push_back({section.field, rowsOf((*index_)[section.id])});
    std::vector<Row> undefined;
    for (const ParkedName* parked : index_->undefined.sorted()) {
        // No component exists yet, so the pointer is null and the scope name stands where other
        // rows have "pqn" or "name".
        undefined.push_back({parked->name, getScopeName(parked->scope), nullptr, &parked->listeners});
    }
    // Added even when empty, so the last section is always this one.
    sections.push_back({"undefined", std::move(undefined)});
    return sections;
}

void SymbolTable::print(std::ostream& out) const {
    out << "================ SymbolTable Contents ================\n\n";
    for (const Section& section : kSections) {
        out << section.title << "\n\n";
        for (const ModelComponent* component : (*index_)[section.id].sortedByKey()) printLine(out, *component);
        out << '\n';
    }
    out << "Undefined Namespace\n\n";
    for (const ParkedName* parked : index_->undefined.sorted()) {
        // The last figure counts waiting listeners, whereas component lines end with the in-use
        // count.
        out << getScopeName(parked->scope) << ':' << fl::i18n::to_string(parked->name) << '\t'
            << parked->listeners.size() << '\n';
    }
}

}  // namespace qelcos
