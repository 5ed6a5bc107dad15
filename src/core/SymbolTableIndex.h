#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>

#include "core/DefaultNames.h"
#include "core/ExpressionBasedComponent.h"
#include "core/SymbolNamespace.h"
#include "core/SymbolTable.h"
#include "core/TakenSuffixes.h"
#include "core/UndefinedNamespace.h"

namespace qelcos {

/// What a symbol table holds. Only the table's own source files see it.
struct SymbolTable::Index {
    Index() {
        for (SymbolNamespace& names : namespaces) names.reportFreedTo(copyNames);
        undefined.reportFreedTo(copyNames);
    }
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;

    /// Outlives the namespaces, which report to it.
    TakenSuffixes copyNames;
    std::array<SymbolNamespace, static_cast<std::size_t>(NamespaceId::Undefined)> namespaces;
    UndefinedNamespace undefined;
    DefaultNames defaultNames;

    /// By session identifier, the holders that did not parse when last heard of. Some may have left since.
    std::map<double, ObjectRef<const ExpressionBasedComponent>> unparsable;

    /// The names whose arrival (true) or departure the open batch has announced to all who use them.
    using Confirmations = std::set<std::pair<std::u16string, bool>>;
    std::weak_ptr<Confirmations> confirmedInBatch;

    /// The component whose holders have followed its rename quietly, while its new name is being set, and those
    /// holders in the order in which they would have joined it again, when that is another than theirs.
    const ModelComponent* quietlyRenamed = nullptr;
    std::vector<SymbolTableListener*> quietlyReordered;

    SymbolNamespace& operator[](NamespaceId id) { return namespaces.at(static_cast<std::size_t>(id)); }
};

/// The reaction of a kinetic law's parameter; null when it has none.
ExpressionBasedComponent* reactionOf(const ModelComponent& parameter);

}  // namespace qelcos
