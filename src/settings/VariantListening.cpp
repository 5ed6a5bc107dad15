#include "settings/VariantListening.h"

#include <utility>

#include "core/ModelComponent.h"
#include "core/SymbolTable.h"
#include "core/SymbolTableListener.h"
#include "settings/VariantQuads.h"

namespace qelcos {
namespace {

/// The table keys that a row's name can stand for: `a.b` has two readings.
std::vector<std::u16string> keysOf(const VariantQuad& row) {
    auto [qualified, plain] = SymbolTable::parseName(row.name, true);
    std::vector keys{std::move(qualified), std::move(plain)};
    std::erase(keys, u"");
    return keys;
}

SymbolTable::ScopeFlag scopeOf(const VariantQuad& row) { return SymbolTable::getScopeForType(row.getComponentType()); }

/// True when that was the key's last row.
template <class Index, class Key>
bool eraseRow(Index& index, const Key& key, std::size_t row) {
    const auto entry = index.find(key);
    entry->second.erase(row);
    if (!entry->second.empty()) return false;
    index.erase(entry);
    return true;
}

}  // namespace

void VariantListening::restart(SymbolTable* table) {
    variant_.detachListeners();
    table_ = table;
    components_.clear();
    rowsByKey_.clear();
    rowsByComponent_.clear();
    joinNewRows();
}

void VariantListening::leaveFrom(std::size_t first) {
    if (first >= components_.size()) return;
    Rows rows;
    for (std::size_t row = first; row < components_.size(); ++row) rows.insert(rows.end(), row);
    leave(rows);
    components_.resize(first);
}

void VariantListening::joinNewRows() {
    while (table_ && components_.size() < content_.size()) {
        components_.push_back(nullptr);
        join({components_.size() - 1});
    }
}

void VariantListening::leave(const Rows& rows) {
    if (!table_) return;
    std::set<std::u16string> awaited;
    for (std::size_t row : rows) {
        for (auto& key : keysOf(content_[row])) {
            eraseRow(rowsByKey_, key, row);
            if (components_[row]) continue;
            table_->stopWaitingFor(key, scopeOf(content_[row]), variant_);
            awaited.insert(std::move(key));
        }
        setComponent(row, nullptr);
    }

    // The variant waits for a name once, however many rows use it, so the rows that stay must ask again.
    Rows sharing;
    for (const auto& key : awaited) addRowsUsing(key, sharing);
    for (std::size_t row : sharing) {
        if (!components_[row]) resolve(row);
    }
}

void VariantListening::join(const Rows& rows) {
    if (!table_) return;
    for (std::size_t row : rows) {
        for (auto& key : keysOf(content_[row])) rowsByKey_[std::move(key)].insert(row);
        resolve(row);
    }
}

void VariantListening::update(const ModelComponent& component, std::initializer_list<std::u16string> keys) {
    Rows rows = getRowsNaming(component);
    for (const auto& key : keys) addRowsUsing(key, rows);
    leave(rows);
    join(rows);
}

VariantListening::Rows VariantListening::getRowsNaming(const ModelComponent& component) const {
    const auto entry = rowsByComponent_.find(&component);
    return entry == rowsByComponent_.end() ? Rows() : entry->second;
}

void VariantListening::resolve(std::size_t row) {
    setComponent(row, table_->resolveAndListenInScope(content_[row].name, scopeOf(content_[row]), true, variant_));
}

void VariantListening::setComponent(std::size_t row, ModelComponent* component) {
    ModelComponent* previous = std::exchange(components_[row], component);
    if (previous && eraseRow(rowsByComponent_, previous, row)) previous->removeListener(&variant_);
    if (component) rowsByComponent_[component].insert(row);
}

void VariantListening::addRowsUsing(const std::u16string& key, Rows& rows) const {
    const auto entry = rowsByKey_.find(key);
    if (entry != rowsByKey_.end()) rows.insert(entry->second.begin(), entry->second.end());
}

}  // namespace qelcos
