/*
 * Tracks, for each content row, the component it names or the name it waits for. Rows live in
 * storage_, whose list nodes keep their addresses; rows_ orders them as the content does, and two
 * indexes find them by table key and by component. join files a row and resolves it, leave takes
 * back both, and update does one after the other. Positions passed in must match the content's.
 */
#include "settings/VariantListening.h"

#include <set>
#include <utility>

#include "core/ModelComponent.h"
#include "core/SymbolTableListener.h"

namespace qelcos {
namespace {

/// The table keys that a row's name can stand for: `a.b` has two readings.
std::vector<std::u16string> keysOf(const std::u16string& name) {
    auto [qualified, plain] = SymbolTable::parseName(name, true);
    std::vector keys{std::move(qualified), std::move(plain)};
    std::erase(keys, u"");
    return keys;
}

/// True when that was the key's last row.
bool removeFromIndex(auto& index, const auto& key, const auto* row) {
    // The key must be present, as the result of find is not tested. Emptied entries are erased, so
    // an entry that exists has at least one row.
    const auto entry = index.find(key);
    entry->second.remove(row);
    if (!entry->second.empty()) return false;
    index.erase(entry);
    return true;
}

}  // namespace

void VariantListening::restart(SymbolTable* table, const VariantQuads& content) {
    variant_.detachListeners();
    table_ = table;
    rowsByComponent_.clear();
    rowsByKey_.clear();
    rows_.clear();
    // The storage is emptied last, since the other three containers point to its rows.
    storage_.clear();
    if (!table_) return;
    for (const auto& quad : content) insertRow(rows_.size(), quad);
}

void VariantListening::insert(const VariantQuads::Positions& positions, const VariantQuads& content) {
    if (!table_) return;
    // Positions are final and ascending, so each row lands where it stays: with {1, 3}, row 1 is
    // already in when row 3 is placed.
    for (std::size_t position : positions) insertRow(position, content[position]);
}

void VariantListening::erase(const VariantQuads::Positions& positions) {
    if (!table_) return;
    Rows erased;
    // Rows are collected by pointer first, because each removal from rows_ shifts the positions
    // after it.
    for (std::size_t position : positions) erased.push_back(rows_[position]);
    leave(erased);
    for (Row* row : erased) {
        // The row must be out of rows_ before the next line destroys it.
        rows_.remove(row);
        storage_.erase(row->place);
    }
}

void VariantListening::followRename(const VariantQuads::Positions& positions, const VariantQuads& content) {
    for (std::size_t position : positions) {
        Row& row = *rows_[position];
        // The old keys have to go while row.name still holds the old name. The rows must have a
        // component: a wait for the old name would not be cancelled here.
        for (const auto& key : keysOf(row.name)) removeFromIndex(rowsByKey_, key, &row);
        row.name = content[position].name;
        for (auto& key : keysOf(row.name)) rowsByKey_[std::move(key)].push_back(&row);
    }
}

void VariantListening::update(const ModelComponent& component, std::initializer_list<std::u16string> keys) {
    Rows rows;
    for (std::size_t position : getRowsNaming(component)) rows.push_back(rows_[position]);
    for (const auto& key : keys) addRowsUsing(key, rows);
    // All rows leave before one joins again, so a wait they share is settled once and not
    // cancelled under a row that has just rejoined.
    leave(rows);
    for (Row* row : rows) join(*row);
}

std::vector<ModelComponent*> VariantListening::getComponents() const {
    std::vector<ModelComponent*> components;
    for (const Row* row : rows_) components.push_back(row->component);
    return components;
}

VariantQuads::Positions VariantListening::getRowsNaming(const ModelComponent& component) const {
    VariantQuads::Positions positions;
    if (const auto entry = rowsByComponent_.find(&component); entry != rowsByComponent_.end()) {
        // Positions are worked out on demand; a stored one would go stale with each insertion or
        // removal before it.
        for (const Row* row : entry->second) positions.insert(rows_.indexOf(row));
    }
    return positions;
}

VariantQuads::Positions VariantListening::getRowsUsing(const std::u16string& key) const {
    VariantQuads::Positions positions;
    if (const auto entry = rowsByKey_.find(key); entry != rowsByKey_.end()) {
        for (const Row* row : entry->second) positions.insert(rows_.indexOf(row));
    }
    return positions;
}

void VariantListening::insertRow(std::size_t position, const VariantQuad& quad) {
    const auto row =
        storage_.insert(storage_.end(), {quad.name, SymbolTable::getScopeForType(quad.getComponentType())});
    row->place = row;
    rows_.insert(position, &*row);
    join(*row);
}

// The row must not be filed yet, or it would enter the indexes twice.
void VariantListening::join(Row& row) {
    for (auto& key : keysOf(row.name)) rowsByKey_[std::move(key)].push_back(&row);
    resolve(row);
}

// Stops listening to a component when its last row goes, and cancels the waits of unresolved rows.
// If two rows wait for `k9` and one leaves, the wait ends for both, and the other is then resolved
// again to renew it.
void VariantListening::leave(const Rows& rows) {
    std::set<std::u16string> awaited;
    for (Row* row : rows) {
        ModelComponent* component = std::exchange(row->component, nullptr);
        if (component && removeFromIndex(rowsByComponent_, component, row)) component->removeListener(&variant_);
        for (auto& key : keysOf(row->name)) {
            removeFromIndex(rowsByKey_, key, row);
            if (component) continue;
            table_->stopWaitingFor(key, row->scope, variant_);
            awaited.insert(std::move(key));
        }
    }

    // The variant waits for a name once, however many rows use it, so the rows that stay must ask again.
    Rows sharing;
    // By now the leaving rows are out of the index, so this finds only rows that stay.
    for (const auto& key : awaited) addRowsUsing(key, sharing);
    for (Row* row : sharing) {
        if (!row->component) resolve(*row);
    }
}

void VariantListening::resolve(Row& row) {
    row.component = table_->resolveAndListenInScope(row.name, row.scope, true, variant_);
    if (row.component) rowsByComponent_[row.component].push_back(&row);
}

void VariantListening::addRowsUsing(const std::u16string& key, Rows& rows) const {
    if (const auto entry = rowsByKey_.find(key); entry != rowsByKey_.end()) {
        // A row can be filed under two keys, and must be taken once.
        for (Row* row : entry->second) rows.insertIfAbsent(row);
    }
}

}  // namespace qelcos
