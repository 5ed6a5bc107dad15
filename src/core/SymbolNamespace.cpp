#include "core/SymbolNamespace.h"

#include <algorithm>
#include <tuple>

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
    Namesakes* named = nullptr;
    std::size_t plainHash = key.hash();
    if (isQualified(entry)) {
        const HashedKey plain(entry.plainKey(), hashKey(entry.plainKey()));
        plainHash = plain.hash();
        bool isNewName = false;
        std::tie(named, isNewName) = byPlainKey_.emplace(plain);
        if (isNewName && atHome_ == 0) {
            // The parent of the first to come, if its key is the parent's, a dot and the plain one, is the home one.
            const std::size_t dot = entry.key.size() - entry.plainLength - 1;
            if (std::u16string_view(entry.key)[dot] == u'.')
                home_.assign(std::u16string_view(entry.key).substr(0, dot));
        }
        const bool homeKey = isHomeKey(entry);
        if (isTakenAtHome(homeKey, key, *named, isNewName) || byKey_.find(key)) {
            if (isNewName) {
                byPlainKey_.erase(*named);
                // Taking the name may have grown the map and moved every list of namesakes that a filing keeps.
                ++changes_;
            }
            forget(entry);
            return false;
        }
        // The first of a name at home is filed under no other key.
        if (isNewName && homeKey) {
            ++atHome_;
        } else {
            *byKey_.emplace(key).first = &component;
        }
        named->components.push_back(&component);
    } else {
        if (atHome_ > 0 && findAtHome(key.text())) {
            forget(entry);
            return false;
        }
        const auto [filed, isNew] = byKey_.emplace(key);
        if (!isNew) {
            forget(entry);
            return false;
        }
        *filed = &component;
        if (entry.plainLength < entry.key.size()) plainHash = hashKey(entry.plainKey());
    }
    component.filedIn_ = this;
    filing = {key.hash(), plainHash, named ? &named->components : nullptr, this, ++changes_};
    if (isBracketed(entry)) ++bracketedNames_;
    return true;
}

bool SymbolNamespace::isTakenAtHome(bool homeKey, const HashedKey& key, const Namesakes& named, bool isNewName) const {
    if (atHome_ == 0) return false;
    // One at home under a key that ends in this plain key is the earliest of the name, which the caller has found.
    if (homeKey) return !isNewName && FiledKeys::keyOf(named.components.front()) == key.text();
    return findAtHome(key.text()) != nullptr;
}

bool SymbolNamespace::isHomeKey(const SymbolEntry& entry) const {
    const std::u16string_view key = entry.key;
    return key.size() == home_.size() + 1 + entry.plainLength && key[home_.size()] == u'.' && key.starts_with(home_);
}

ModelComponent* SymbolNamespace::findAtHome(std::u16string_view key) const {
    if (key.size() <= home_.size() + 1 || key[home_.size()] != u'.' || !key.starts_with(home_)) return nullptr;
    const Namesakes* named = byPlainKey_.find(HashedKey(key.substr(home_.size() + 1)));
    if (!named) return nullptr;
    ModelComponent* earliest = named->components.front();
    return FiledKeys::keyOf(earliest) == key ? earliest : nullptr;
}

template <class Visit>
void SymbolNamespace::forEachFiled(const Visit& visit) const {
    // Those filed at home first, since a visit may forget a component's keys, by which the test looks it up.
    if (atHome_ > 0) {
        std::vector<ModelComponent*> home;
        byPlainKey_.forEach([&](const Namesakes& named) {
            ModelComponent* earliest = named.components.front();
            if (!byKey_.find(HashedKey(FiledKeys::keyOf(earliest)))) home.push_back(earliest);
        });
        for (ModelComponent* component : home) visit(component);
    }
    byKey_.forEach(visit);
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
    if (ModelComponent** filed = owner->byKey_.find(HashedKey(entry.key))) {
        owner->byKey_.erase(*filed);
    } else {
        // Filed at home, under its plain key alone.
        --owner->atHome_;
    }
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
    forEachFiled([](ModelComponent* component) {
        for (SymbolTableListener* listener : component->listeners_) {
            listener->attachedTo_.clear();
            if (listener->listedPlace_.in == component) listener->listedPlace_ = {};
        }
        component->listeners_.clear();
        component->filedIn_ = nullptr;
        forget(component->symbolEntry_);
    });
    byKey_.clear();
    byPlainKey_.clear();
    atHome_ = 0;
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
    forEachFiled([&](ModelComponent* component) { components.push_back(component); });
    sortByKey(components);
    return components;
}

void sortByKey(std::vector<ModelComponent*>& components) {
    std::ranges::sort(components, {}, [](const ModelComponent* component) -> std::u16string_view {
        return SymbolNamespace::entryOf(*component)->key;
    });
}

}  // namespace qelcos
