#include "core/SymbolNamespace.h"

#include <algorithm>

#include "core/SymbolTableListener.h"
#include "core/TakenSuffixes.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

bool isQualified(const SymbolEntry& entry) { return entry.plainLength > 0 && entry.plainLength < entry.key.size(); }

bool isBracketed(const SymbolEntry& entry) { return entry.plainKey().starts_with(u'['); }

}  // namespace

bool SymbolNamespace::insert(ModelComponent& component) {
    // The qualified key as `getQualifiedKey` writes it, with its plain end written once: no kind that the table
    // files writes its own level in a way of its own.
    std::u16string key = bracketNameIfNotValidIdentifier(component.getName());
    const std::size_t plainLength = key.size();
    if (const ModelComponent* parent = component.getParent()) parent->fillPartiallyQualifiedName(key);
    auto entry = std::make_unique<SymbolEntry>(SymbolEntry{*this, std::move(key), plainLength});
    if (!byKey_.try_emplace(entry->key, &component).second) return false;
    if (isQualified(*entry)) byPlainKey_[std::u16string(entry->plainKey())].push_back(&component);
    if (isBracketed(*entry)) ++bracketedNames_;
    component.symbolEntry_ = std::move(entry);
    return true;
}

void SymbolNamespace::erase(ModelComponent& component) {
    const auto entry = std::move(component.symbolEntry_);
    if (!entry) return;
    if (TakenSuffixes* freed = entry->owner.freed_) {
        freed->noteFreed(entry->key);
        if (isQualified(*entry)) freed->noteFreed(entry->plainKey());
    }
    entry->owner.byKey_.erase(entry->key);
    if (isBracketed(*entry)) --entry->owner.bracketedNames_;
    if (!isQualified(*entry)) return;

    auto& byPlainKey = entry->owner.byPlainKey_;
    const auto namesakes = byPlainKey.find(entry->plainKey());
    namesakes->second.remove(&component);
    if (namesakes->second.empty()) byPlainKey.erase(namesakes);
}

void SymbolNamespace::clear() {
    for (const auto& [key, component] : byKey_) {
        for (SymbolTableListener* listener : component->listeners_) listener->attachedTo_.clear();
        component->listeners_.clear();
        component->symbolEntry_.reset();
    }
    byKey_.clear();
    byPlainKey_.clear();
    bracketedNames_ = 0;
}

ModelComponent* SymbolNamespace::findByKey(const HashedKey& key) const {
    if (byKey_.empty()) return nullptr;
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : found->second;
}

const IndexedList<ModelComponent>& SymbolNamespace::namesakes(const HashedKey& plainKey) const {
    static const IndexedList<ModelComponent> none;
    // Most kinds have no plain keys of their own.
    if (byPlainKey_.empty()) return none;
    const auto found = byPlainKey_.find(plainKey);
    return found == byPlainKey_.end() ? none : found->second;
}

ModelComponent* SymbolNamespace::find(const HashedKey& name) const {
    if (ModelComponent* component = findByKey(name)) return component;
    const auto& named = namesakes(name);
    return named.empty() ? nullptr : named.front();
}

std::vector<ModelComponent*> SymbolNamespace::sortedByKey() const {
    std::vector<ModelComponent*> components;
    for (const auto& [key, component] : byKey_) components.push_back(component);
    sortByKey(components);
    return components;
}

void sortByKey(std::vector<ModelComponent*>& components) {
    std::ranges::sort(components, {}, [](const ModelComponent* component) -> const std::u16string& {
        return SymbolNamespace::entryOf(*component)->key;
    });
}

}  // namespace qelcos
