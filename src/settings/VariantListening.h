#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace qelcos {

class ModelComponent;
class SymbolTable;
class SymbolTableListener;
class VariantQuads;

/// Keeps a variant listening to what its rows name, and knows which rows name what. A change in the model or
/// in the content thus costs what the rows concerned do, however many others there are.
class VariantListening {
public:
    using Rows = std::set<std::size_t>;

    VariantListening(SymbolTableListener& variant, const VariantQuads& content)
        : variant_(variant), content_(content) {}

    /// Forgets everything, and listens for all rows in `table`. Without a table no row is known.
    void restart(SymbolTable* table);

    /// These two bracket a change of the content from that row on.
    void leaveFrom(std::size_t first);
    void joinNewRows();

    /// These two bracket a change of those rows' names.
    void leave(const Rows& rows);
    void join(const Rows& rows);

    /// Resolves anew the rows that named the component, and those that use one of these table keys.
    void update(const ModelComponent& component, std::initializer_list<std::u16string> keys);

    /// One for each row; null where the name means nothing.
    const std::vector<ModelComponent*>& getComponents() const { return components_; }
    Rows getRowsNaming(const ModelComponent& component) const;

private:
    void resolve(std::size_t row);
    void setComponent(std::size_t row, ModelComponent* component);
    void addRowsUsing(const std::u16string& key, Rows& rows) const;

    SymbolTableListener& variant_;
    const VariantQuads& content_;
    SymbolTable* table_ = nullptr;
    std::vector<ModelComponent*> components_;
    std::unordered_map<std::u16string, Rows> rowsByKey_;
    std::unordered_map<const ModelComponent*, Rows> rowsByComponent_;
};

}  // namespace qelcos
