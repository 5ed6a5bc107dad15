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
    SymbolEntry& entry = component.symbolEntry_;
    entry.key = bracketNameIfNotValidIdentifier(component.getName());
    entry.plainLength = entry.key.size();
    if (const ModelComponent* parent = component.getParent()) parent->fillPartiallyQualifiedName(entry.key);
    const HashedKey key(entry.key);
    entry.hash = static_cast<std::uint32_t>(key.hash());
    const auto [filed, isNew] = byKey_.emplace(key);
    if (!isNew) {
        forget(entry);
        return false;
    }
    *filed = &component;
    component.filedIn_ = this;
    if (isQualified(entry)) {
        const auto [namesakes, first] = byPlainKey_.emplace(entry.plainKey());
        if (first) namesakes->key = entry.plainKey();
        namesakes->components.push_back(&component);
    }
    if (isBracketed(entry)) ++bracketedNames_;
    return true;
}

void SymbolNamespace::erase(ModelComponent& component) {
    // The entry stays in place until the maps have let go of it, since they view its key.
    SymbolNamespace* const owner = component.filedIn_;
    if (!owner) return;
    SymbolEntry& entry = component.symbolEntry_;
    if (TakenSuffixes* freed = owner->freed_) {
        freed->noteFreed(entry.key);
        if (isQualified(entry)) freed->noteFreed(entry.plainKey());
    }
    owner->byKey_.erase(*owner->byKey_.find(HashedKey(entry.key, entry.hash)));
    if (isBracketed(entry)) --owner->bracketedNames_;
    if (isQualified(entry)) {
        Namesakes& namesakes = *owner->byPlainKey_.find(entry.plainKey());
        namesakes.components.remove(&component);
        if (namesakes.components.empty()) {
            owner->byPlainKey_.erase(namesakes);
        } else {
            namesakes.key = namesakes.components.front()->symbolEntry_.plainKey();
        }
    }
    component.filedIn_ = nullptr;
    forget(entry);
}

void SymbolNamespace::forget(SymbolEntry& entry) {
    std::u16string().swap(entry.key);
    entry.plainLength = 0;
    entry.hash = 0;
}

void SymbolNamespace::clear() {
    byKey_.forEach([](ModelComponent* component) {
        for (SymbolTableListener* listener : component->listeners_) listener->attachedTo_.clear();
        component->listeners_.clear();
        component->filedIn_ = nullptr;
        forget(component->symbolEntry_);
    });
    byKey_.clear();
    byPlainKey_.clear();
    bracketedNames_ = 0;
}

ModelComponent* SymbolNamespace::findByKey(const HashedKey& key) const {
    ModelComponent* const* filed = byKey_.find(key);
    return filed ? *filed : nullptr;
}

const IndexedList<ModelComponent>& SymbolNamespace::namesakes(const HashedKey& plainKey) const {
    static const IndexedList<ModelComponent> none;
    const Namesakes* found = byPlainKey_.find(plainKey);
    return found ? found->components : none;
}

ModelComponent* SymbolNamespace::find(const HashedKey& name) const {
    if (ModelComponent* component = findByKey(name)) return component;
    const auto& named = namesakes(name);
    return named.empty() ? nullptr : named.front();
}

std::vector<ModelComponent*> SymbolNamespace::sortedByKey() const {
    std::vector<ModelComponent*> components;
    byKey_.forEach([&](ModelComponent* component) { components.push_back(component); });
    sortByKey(components);
    return components;
}

void sortByKey(std::vector<ModelComponent*>& components) {
    std::ranges::sort(components, {}, [](const ModelComponent* component) -> const std::u16string& {
        return SymbolNamespace::entryOf(*component)->key;
    });
}

}  // namespace qelcos
