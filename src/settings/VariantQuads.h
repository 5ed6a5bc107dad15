#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/ComponentType.h"
#include "host/kxArray.h"

namespace qelcos {

/// Says: give this property of the component of this type and name this value. The texts are as the user
/// wrote them, and need not be valid.
struct VariantQuad {
    std::u16string type;
    std::u16string name;
    std::u16string property;
    kxArray value;

    /// These three ignore letter case. The supported types are species, compartment and parameter.
    bcomptype getComponentType() const;
    bool isTypeSupported() const { return getValueProperty() != nullptr; }
    bool isPropertyValid() const;

    /// What the row's type calls its value; null for a type that is not supported.
    const char16_t* getValueProperty() const;

    /// The row as a 1-by-4 cell array.
    kxArray toCells() const;

    bool operator==(const VariantQuad& other) const;
};

/// The content of a variant: rows in the order they were added, not necessarily distinct.
class VariantQuads {
public:
    using Positions = std::set<std::size_t>;

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const VariantQuad& operator[](std::size_t row) const { return rows_[row]; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    bool operator==(const VariantQuads&) const = default;

    void addQuad(VariantQuad row) { rows_.push_back(std::move(row)); }
    void swapName(std::size_t row, std::u16string& name) { rows_[row].name.swap(name); }

    /// For each row of `wanted`, the first equal row here that no earlier one has taken.
    Positions find(const VariantQuads& wanted) const;

    /// Takes the rows out and gives them back. It costs what the rows from the first position on do.
    VariantQuads remove(const Positions& positions);

    /// The opposite of `remove`: each of `rows` comes to stand at its position.
    void insert(const Positions& positions, VariantQuads rows);

    /// A 1-by-1 cell array around the row's cells.
    kxArray getRow(std::size_t row) const;

private:
    std::vector<VariantQuad> takeFrom(std::size_t first);

    std::vector<VariantQuad> rows_;
};

}  // namespace qelcos
