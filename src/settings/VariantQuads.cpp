/*
 * Interprets the texts of a row and provides the position arithmetic behind undoable edits of a
 * row list. find turns rows into positions, remove takes those out, and insert puts them back
 * where they stood. Both edits detach the tail from the first position with takeFrom and append it
 * again row by row.
 */
#include "settings/VariantQuads.h"

#include <algorithm>
#include <list>
#include <unordered_map>

#include "host/Text.h"

namespace qelcos {

bcomptype VariantQuad::getComponentType() const { return getCompEnumTypeFromString(fl::i18n::toLower(type)); }

const char16_t* VariantQuad::getValueProperty() const {
    switch (getComponentType()) {
    case bcomptype::Species: return u"InitialAmount";
    case bcomptype::Compartment: return u"Capacity";
    case bcomptype::Parameter: return u"Value";
    default: return nullptr;
    }
}

bool VariantQuad::isPropertyValid() const {
    // A species row accepts `InitialAmount`, `initialamount` or `Value`, but not `Capacity`. An
    // unsupported type accepts nothing.
    const char16_t* own = getValueProperty();
    return own && (fl::i18n::equalsIgnoringCase(property, own) || fl::i18n::equalsIgnoringCase(property, u"Value"));
}

kxArray VariantQuad::toCells() const {
    return kxCreateCellMatrix(1, 4, {kxCreateString(type), kxCreateString(name), kxCreateString(property), value});
}

bool VariantQuad::operator==(const VariantQuad& other) const {
    // The texts must match to the letter, so `Species` and `species` make different rows though
    // they mean one type.
    return type == other.type && name == other.name && property == other.property && kxIsIdentical(value, other.value);
}

VariantQuads::Positions VariantQuads::find(const VariantQuads& wanted) const {
    // The keys are views into `wanted`, which must stay unchanged during the search.
    std::unordered_map<std::u16string_view, std::list<const VariantQuad*>> unmatched;
    for (const auto& row : wanted) unmatched[row.name].push_back(&row);

    Positions positions;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto namesakes = unmatched.find(rows_[i].name);
        if (namesakes == unmatched.end()) continue;
        const auto match = std::ranges::find_if(namesakes->second, [&](auto* row) { return *row == rows_[i]; });
        if (match == namesakes->second.end()) continue;
        // A wanted row is used up by its match: among rows a, b, a, wanting a single a gives {0},
        // and wanting two gives {0, 2}.
        namesakes->second.erase(match);
        positions.insert(positions.end(), i);
    }
    return positions;
}

std::vector<VariantQuad> VariantQuads::takeFrom(std::size_t first) {
    const auto start = rows_.begin() + static_cast<std::ptrdiff_t>(first);
    std::vector<VariantQuad> tail(std::make_move_iterator(start), std::make_move_iterator(rows_.end()));
    rows_.erase(start, rows_.end());
    return tail;
}

VariantQuads VariantQuads::remove(const Positions& positions) {
    VariantQuads removed;
    if (positions.empty()) return removed;
    std::size_t position = *positions.begin();
    // takeFrom runs once, before the loop, so rows appended here are not visited again. From a, b,
    // c, d with {1, 3}, b and d are returned and a, c stay.
    for (auto& row : takeFrom(position)) (positions.contains(position++) ? removed : *this).addQuad(std::move(row));
    return removed;
}

void VariantQuads::insert(const Positions& positions, VariantQuads rows) {
    if (positions.empty()) return;
    // Must be computed before takeFrom shortens the list. There must be as many positions as rows.
    const std::size_t finalSize = size() + rows.size();
    auto tail = takeFrom(*positions.begin());
    auto kept = tail.begin();
    // size() is the position of the next row to append, and decides its source: a, c with b, d at
    // {1, 3} gives a, b, c, d.
    auto added = rows.rows_.begin();
    while (size() < finalSize) addQuad(std::move(positions.contains(size()) ? *added++ : *kept++));
}

kxArray VariantQuads::getRow(std::size_t row) const { return kxCreateCellMatrix(1, 1, {rows_[row].toCells()}); }

}  // namespace qelcos
