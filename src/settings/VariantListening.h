#pragma once

#include <initializer_list>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "adt/IndexedList.h"
#include "core/SymbolTable.h"
#include "settings/VariantQuads.h"

namespace qelcos {

/// Keeps a variant listening to what its rows name, and knows which rows name what. A change in the model or
/// in the content thus costs what the rows concerned do, however many others there are.
class VariantListening {
public:
    explicit VariantListening(SymbolTableListener& variant) : variant_(variant) {}

    /// Forgets everything, and listens for all of `content` in `table`. Without a table it knows no rows.
    void restart(SymbolTable* table, const VariantQuads& content);

    /// These two follow the changes of the content.
    void insert(const VariantQuads::Positions& positions, const VariantQuads& content);
    void erase(const VariantQuads::Positions& positions);

    /// Files the rows under their new names, as a rename of the component that they name rewrote them, and keeps
    /// them with that component: midway through the rename the new name may still read as another's.
    void followRename(const VariantQuads::Positions& positions, const VariantQuads& content);

    /// Resolves anew the rows that named the component, and those that use one of these table keys.
    void update(const ModelComponent& component, std::initializer_list<std::u16string> keys);

    /// One for each row; null where the name means nothing.
    std::vector<ModelComponent*> getComponents() const;
    VariantQuads::Positions getRowsNaming(const ModelComponent& component) const;
    VariantQuads::Positions getRowsUsing(const std::u16string& key) const;
    ModelComponent* getComponent(std::size_t position) const { return rows_[position]->component; }

private:
    struct Row {
        std::u16string name;
        SymbolTable::ScopeFlag scope;
        ModelComponent* component = nullptr;
        std::list<Row>::iterator place{};
    };
    using Rows = IndexedList<Row>;

    void insertRow(std::size_t position, const VariantQuad& quad);
    void join(Row& row);
    void leave(const Rows& rows);
    void resolve(Row& row);
    void addRowsUsing(const std::u16string& key, Rows& rows) const;

    SymbolTableListener& variant_;
    SymbolTable* table_ = nullptr;
    std::list<Row> storage_;
    Rows rows_;
    std::unordered_map<std::u16string, Rows> rowsByKey_;
    std::unordered_map<const ModelComponent*, Rows> rowsByComponent_;
};

}  // namespace qelcos
