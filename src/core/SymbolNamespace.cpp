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

const SymbolEntry* SymbolNamespace::levelsAbove(const ModelComponent& parent) {
    // A named parent that is filed holds, in its entry, the key that `getQualifiedKey` writes for the levels from
    // it up, and it is refiled before its children when it is renamed. A key below it is that one, a dot and the
    // plain end, and no level's name is checked or copied again. An empty name writes no dot, so it would not do.
    const SymbolEntry* entry = entryOf(parent);
    return entry && entry->plainLength > 0 ? entry : nullptr;
}

namespace {}  // namespace

char16_t* SymbolKey::makeRoom(std::size_t size) {
    release();
    size_ = static_cast<std::uint32_t>(size);
    if (size_ <= kInPlace) return local_;
    char16_t* const block = new char16_t[size_];
    std::memcpy(local_, &block, sizeof block);
    return block;
}

void SymbolKey::assign(std::u16string_view text) { std::ranges::copy(text, makeRoom(text.size())); }

void SymbolKey::assign(std::u16string_view above, std::u16string_view name, bool bracketed) {
    const std::size_t dot = above.empty() ? 0 : 1;
    const std::size_t brackets = bracketed ? 2 : 0;
    char16_t* at = makeRoom(above.size() + dot + name.size() + brackets);
    at = std::ranges::copy(above, at).out;
    if (dot) *at++ = u'.';
    if (bracketed) *at++ = u'[';
    at = std::ranges::copy(name, at).out;
    if (bracketed) *at = u']';
}

bool SymbolNamespace::insert(ModelComponent& component, Filing& filing) {
    // The qualified key as `getQualifiedKey` writes it, with its plain end written once: no kind that the table
    // files writes its own level in a way of its own. The model writes no level.
    const std::u16string& name = component.getName();
    const bool bracketed = !name.empty() && !kxIsValidIdentifier(name);
    SymbolEntry& entry = component.symbolEntry_;
    entry.plainLength = static_cast<std::uint32_t>(name.size() + (bracketed ? 2 : 0));
    const ModelComponent* parent = component.getParent();
    const SymbolEntry* above = parent && !name.empty() ? levelsAbove(*parent) : nullptr;
    if (!parent || parent->getEnumType() == bcomptype::Model) {
        entry.key.assign({}, name, bracketed);
    } else if (above) {
        entry.key.assign(above->key, name, bracketed);
    } else {
        // Level by level, where the last such key was, so that writing it makes no block either.
        static std::u16string written;
        written.clear();
        if (bracketed) written.push_back(u'[');
        written.append(name);
        if (bracketed) written.push_back(u']');
        parent->fillPartiallyQualifiedName(written);
        entry.key.assign(written);
    }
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
