#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "adt/IndexedList.h"
#include "core/SymbolNamespace.h"
#include "core/SymbolTable.h"

namespace qelcos {

class TakenSuffixes;
class UndefinedNamespace;

/// A name that means nothing in one scope, with those who wait for it. It lives while someone does.
struct ParkedName {
    UndefinedNamespace& owner;
    const std::u16string& name;
    SymbolTable::ScopeFlag scope;
    IndexedList<SymbolTableListener> listeners{};

    /// What `isHostFunction` last answered.
    bool wasHostFunction = false;

    bool isHostFunction() const;
};

/// The names of a symbol table that are in use and resolve to nothing.
class UndefinedNamespace {
public:
    using Scopes = std::map<SymbolTable::ScopeFlag, ParkedName>;

    ParkedName& addListener(const std::u16string& name, SymbolTable::ScopeFlag scope, SymbolTableListener& listener);
    static void removeListener(ParkedName& parked, SymbolTableListener& listener);

    /// Whether no one waits for any name.
    bool empty() const { return names_.empty(); }

    /// The scopes in which someone waits for the name.
    const Scopes& find(const HashedKey& name) const;

    /// Null when no one waits for the name in that scope.
    ParkedName* find(const HashedKey& name, SymbolTable::ScopeFlag scope);

    /// By name, then by scope.
    std::vector<ParkedName*> sorted();
    void clear();

    /// Who hears of every name that no one waits for any more.
    void reportFreedTo(TakenSuffixes& suffixes) { freed_ = &suffixes; }

private:
    std::unordered_map<std::u16string, Scopes, KeyHash, KeyEqual> names_;
    TakenSuffixes* freed_ = nullptr;
};

}  // namespace qelcos
