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
    entry.hash = static_cast<std::uint32_t>(KeyHash()(entry.key));
    if (!byKey_.insert(component)) {
        forget(entry);
        return false;
    }
    component.filedIn_ = this;
    if (isQualified(entry)) byPlainKey_[std::u16string(entry.plainKey())].push_back(&component);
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
    owner->byKey_.erase(component);
    if (isBracketed(entry)) --owner->bracketedNames_;
    if (isQualified(entry)) {
        auto& byPlainKey = owner->byPlainKey_;
        const auto namesakes = byPlainKey.find(entry.plainKey());
        namesakes->second.remove(&component);
        if (namesakes->second.empty()) byPlainKey.erase(namesakes);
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
    byKey_.forEach([](ModelComponent& component) {
        for (SymbolTableListener* listener : component.listeners_) listener->attachedTo_.clear();
        component.listeners_.clear();
        component.filedIn_ = nullptr;
        forget(component.symbolEntry_);
    });
    byKey_.clear();
    byPlainKey_.clear();
    bracketedNames_ = 0;
}

ModelComponent* SymbolNamespace::findByKey(const HashedKey& key) const { return byKey_.find(key); }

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
    byKey_.forEach([&](ModelComponent& component) { components.push_back(&component); });
    sortByKey(components);
    return components;
}

const SymbolEntry& KeyTable::entryOf(const ModelComponent& component) { return component.symbolEntry_; }

ModelComponent* KeyTable::find(const HashedKey& key) const {
    if (size_ == 0) return nullptr;
    const auto hash = static_cast<std::uint32_t>(key.hash());
    const std::uint8_t tag = tagOf(hash);
    for (std::size_t slot = hash & mask(); tags_[slot] != kEmpty; slot = (slot + 1) & mask()) {
        if (tags_[slot] != tag) continue;
        const SymbolEntry& entry = entryOf(*slots_[slot]);
        if (entry.hash == hash && entry.key == key.text()) return slots_[slot];
    }
    return nullptr;
}

bool KeyTable::insert(ModelComponent& component) {
    const SymbolEntry& entry = entryOf(component);
    if (find(HashedKey(entry.key, entry.hash))) return false;
    // At most three slots in four taken, so that a probe that misses ends soon.
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();
    place(component);
    ++size_;
    return true;
}

void KeyTable::place(ModelComponent& component) {
    const std::uint32_t hash = entryOf(component).hash;
    std::size_t slot = hash & mask();
    while (tags_[slot] != kEmpty) slot = (slot + 1) & mask();
    slots_[slot] = &component;
    tags_[slot] = tagOf(hash);
}

void KeyTable::grow() {
    std::vector<ModelComponent*> slots(std::max<std::size_t>(8, slots_.size() * 2));
    std::vector<std::uint8_t> tags(slots.size(), kEmpty);
    std::swap(slots, slots_);
    std::swap(tags, tags_);
    for (std::size_t slot = 0; slot < tags.size(); ++slot) {
        if (tags[slot] != kEmpty) place(*slots[slot]);
    }
}

void KeyTable::erase(const ModelComponent& component) {
    const std::uint32_t hash = entryOf(component).hash;
    std::size_t hole = hash & mask();
    while (tags_[hole] != kEmpty && slots_[hole] != &component) hole = (hole + 1) & mask();
    if (tags_[hole] == kEmpty) return;
    tags_[hole] = kEmpty;
    --size_;
    // Moves back each later key of the run that may stand in the hole, so that no probe stops short of it.
    for (std::size_t slot = (hole + 1) & mask(); tags_[slot] != kEmpty; slot = (slot + 1) & mask()) {
        const std::size_t home = entryOf(*slots_[slot]).hash & mask();
        if (((slot - home) & mask()) < ((slot - hole) & mask())) continue;
        slots_[hole] = slots_[slot];
        tags_[hole] = tags_[slot];
        tags_[slot] = kEmpty;
        hole = slot;
    }
}

void KeyTable::clear() {
    std::vector<ModelComponent*>().swap(slots_);
    std::vector<std::uint8_t>().swap(tags_);
    size_ = 0;
}

void sortByKey(std::vector<ModelComponent*>& components) {
    std::ranges::sort(components, {}, [](const ModelComponent* component) -> const std::u16string& {
        return SymbolNamespace::entryOf(*component)->key;
    });
}

}  // namespace qelcos
