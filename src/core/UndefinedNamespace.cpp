/*
 * Keeps the names that resolve to nothing, by name and then by scope, with the listeners that wait
 * for each. A listener and its `ParkedName` point at each other, so adding, removing and clearing
 * update both sides. An entry goes with its last listener, and removing a name's last scope
 * reports the name to `freed_`, if set.
 */
#include "core/UndefinedNamespace.h"

#include <algorithm>

#include "core/SymbolTableListener.h"
#include "core/TakenSuffixes.h"
#include "host/KParseTreeUstr.h"

namespace qelcos {

using ScopeFlag = SymbolTable::ScopeFlag;

bool ParkedName::isHostFunction() const {
    const bool inExpression = scope == ScopeFlag::Quantity || scope == ScopeFlag::QuantityOrObservable;
    return inExpression && KParseTreeUstr::isStrTessalFcn(name);
}

ParkedName& UndefinedNamespace::addListener(const std::u16string& name, ScopeFlag scope,
                                            SymbolTableListener& listener) {
    // `ParkedName` refers to the key stored in the map, not to the argument, which may be a
    // temporary. That key stays put when the map rehashes.
    auto& [storedName, scopes] = *names_.try_emplace(name).first;
    ParkedName& parked = scopes.try_emplace(scope, ParkedName{*this, storedName, scope}).first->second;
    parked.wasHostFunction = parked.isHostFunction();
    if (listener.parkedUnder_.insertIfAbsent(&parked)) parked.listeners.push_back(&listener);
    return parked;
}

// Destroys `parked` when its last listener leaves, so a caller must not use it afterwards.
void UndefinedNamespace::removeListener(ParkedName& parked, SymbolTableListener& listener) {
    listener.parkedUnder_.remove(&parked);
    parked.listeners.remove(&listener);
    if (!parked.listeners.empty()) return;

    UndefinedNamespace& owner = parked.owner;
    const auto entry = owner.names_.find(parked.name);
    Scopes& scopes = entry->second;
    scopes.erase(scopes.find(parked.scope));
    if (!scopes.empty()) return;
    // The report reads the key that the next line destroys, so it comes first.
    if (owner.freed_) owner.freed_->noteFreed(entry->first);
    owner.names_.erase(entry);
}

const UndefinedNamespace::Scopes& UndefinedNamespace::find(const HashedKey& name) const {
    static const Scopes none;
    if (names_.empty()) return none;
    const auto entry = names_.find(name);
    return entry == names_.end() ? none : entry->second;
}

ParkedName* UndefinedNamespace::find(const HashedKey& name, ScopeFlag scope) {
    if (names_.empty()) return nullptr;
    const auto entry = names_.find(name);
    if (entry == names_.end()) return nullptr;
    const auto parked = entry->second.find(scope);
    return parked == entry->second.end() ? nullptr : &parked->second;
}

std::vector<ParkedName*> UndefinedNamespace::sorted() {
    std::vector<ParkedName*> all;
    for (auto& [name, scopes] : names_) {
        for (auto& [scope, parked] : scopes) all.push_back(&parked);
    }
    // The hash map has no dependable order; sorting gives callers one that depends only on names
    // and scopes.
    std::ranges::sort(all, {}, [](const ParkedName* parked) { return std::tie(parked->name, parked->scope); });
    return all;
}

void UndefinedNamespace::clear() {
    for (auto& [name, scopes] : names_) {
        for (auto& [scope, parked] : scopes) {
            // The listeners' pointers lead into `names_`, so they are dropped before its entries
            // are destroyed.
            for (SymbolTableListener* listener : parked.listeners) listener->parkedUnder_.clear();
        }
    }
    names_.clear();
}

}  // namespace qelcos
