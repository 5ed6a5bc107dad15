#include "core/SymbolNamespace.h"

#include <algorithm>

#include "core/SymbolTableListener.h"
#include "core/TakenSuffixes.h"
#include "host/Text.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

bool isQualified(const SymbolEntry& entry) { return entry.plainLength > 0 && entry.plainLength < entry.key.size(); }

bool isBracketed(const SymbolEntry& entry) { return entry.plainKey().starts_with(u'['); }

}  // namespace

void SymbolKey::assign(std::u16string_view text) {
    release();
    size_ = static_cast<std::uint32_t>(text.size());
    char16_t* at = local_;
    if (size_ > kInPlace) {
        at = new char16_t[size_];
        std::memcpy(local_, &at, sizeof at);
    }
    std::ranges::copy(text, at);
}

bool SymbolNamespace::insert(ModelComponent& component, Filing& filing) {
    // The qualified key as `getQualifiedKey` writes it, with its plain end written once: no kind that the table
    // files writes its own level in a way of its own.
    // It is written where the last key was, so that writing it makes no block either.
    static std::u16string written;
    const std::u16string& name = component.getName();
    if (name.empty() || kxIsValidIdentifier(name)) {
        written.assign(name);
    } else {
        written.assign(1, u'[').append(name).push_back(u']');
    }
    SymbolEntry& entry = component.symbolEntry_;
    entry.plainLength = static_cast<std::uint32_t>(written.size());
    if (const ModelComponent* parent = component.getParent()) parent->fillPartiallyQualifiedName(written);
    entry.key.assign(written);
    const HashedKey key(entry.key);
    const auto [filed, isNew] = byKey_.emplace(key);
    if (!isNew) {
        forget(entry);
        return false;
    }
    *filed = &component;
    component.filedIn_ = this;
    filing = {key.hash(), key.hash(), nullptr, this, ++changes_};
    if (entry.plainLength < entry.key.size()) filing.plainKeyHash = hashKey(entry.plainKey());
    if (isQualified(entry)) {
        IndexedList<ModelComponent>& namesakes =
            byPlainKey_.emplace(HashedKey(entry.plainKey(), filing.plainKeyHash)).first->components;
        namesakes.push_back(&component);
        filing.namesakes = &namesakes;
    }
    if (isBracketed(entry)) ++bracketedNames_;
    return true;
}

void SymbolNamespace::erase(ModelComponent& component) {
    // The entry stays in place until the maps have let go of it, since they view its key.
    SymbolNamespace* const owner = component.filedIn_;
    if (!owner) return;
    ++owner->changes_;
    SymbolEntry& entry = component.symbolEntry_;
    if (TakenSuffixes* freed = owner->freed_) {
        freed->noteFreed(entry.key);
        if (isQualified(entry)) freed->noteFreed(entry.plainKey());
    }
    owner->byKey_.erase(*owner->byKey_.find(HashedKey(entry.key)));
    if (isBracketed(entry)) --owner->bracketedNames_;
    if (isQualified(entry)) {
        Namesakes& namesakes = *owner->byPlainKey_.find(entry.plainKey());
        namesakes.components.remove(&component);
        if (namesakes.components.empty()) owner->byPlainKey_.erase(namesakes);
    }
    component.filedIn_ = nullptr;
    forget(entry);
}

void SymbolNamespace::forget(SymbolEntry& entry) {
    entry.key.clear();
    entry.plainLength = 0;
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
    ++changes_;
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
    std::ranges::sort(components, {}, [](const ModelComponent* component) -> std::u16string_view {
        return SymbolNamespace::entryOf(*component)->key;
    });
}

}  // namespace qelcos
