#pragma once

#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ModelComponent.h"

namespace qelcos {

class SymbolNamespace;
class TakenSuffixes;

/// Where and how a component is filed. It outlasts a change of the name or the parent.
struct SymbolEntry {
    SymbolNamespace& owner;
    std::u16string key;
    std::size_t plainLength;

    /// The bracketed name, in which the qualified key ends.
    std::u16string_view plainKey() const { return std::u16string_view(key).substr(key.size() - plainLength); }
};

/// The registered components of one kind, by qualified key and by plain key.
class SymbolNamespace {
public:
    /// Null for a component that is not registered.
    static const SymbolEntry* entryOf(const ModelComponent& component) { return component.symbolEntry_.get(); }

    /// Files an unregistered component under its present keys; false when the qualified one is taken.
    bool insert(ModelComponent& component);

    /// Takes the component out of whichever namespace has it.
    static void erase(ModelComponent& component);

    /// Unregisters all, and parts them from their listeners without a word.
    void clear();

    /// Who hears of every key that `erase` frees.
    void reportFreedTo(TakenSuffixes& suffixes) { freed_ = &suffixes; }

    bool empty() const { return byKey_.empty(); }
    ModelComponent* findByKey(std::u16string_view key) const;

    /// The species or reactions' parameters of that name. The plain key of any other kind is its qualified one.
    const IndexedList<ModelComponent>& namesakes(std::u16string_view plainKey) const;

    /// By qualified key, else the earliest namesake.
    ModelComponent* find(std::u16string_view name) const;
    std::vector<ModelComponent*> sortedByKey() const;

private:
    struct Hash : std::hash<std::u16string_view> {
        using is_transparent = void;
    };

    /// Keeps the nodes together. Scattered among the components, each would cost a cache miss.
    std::pmr::unsynchronized_pool_resource pool_;
    std::pmr::unordered_map<std::u16string_view, ModelComponent*> byKey_{&pool_};
    std::pmr::unordered_map<std::u16string, IndexedList<ModelComponent>, Hash, std::equal_to<>> byPlainKey_{&pool_};
    TakenSuffixes* freed_ = nullptr;
};

/// Sorts registered components by their qualified keys.
void sortByKey(std::vector<ModelComponent*>& components);

}  // namespace qelcos
