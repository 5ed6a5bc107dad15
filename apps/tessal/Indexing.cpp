/*
 * Reads or writes the part of a value that one evaluated step names. Index arguments become
 * positions from 0 plus a shape, which a read with parentheses gathers and other indexing narrows
 * to exactly one element. An element write first asks `isNewPart` whether the array must grow; any
 * other position past the end is an error. An empty double array counts as unset and can turn into
 * a struct or a cell.
 */
#include "tessal/Indexing.h"

#include <algorithm>
#include <cmath>

#include "host/Display.h"
#include "host/Text.h"
#include "tessal/Arrays.h"
#include "tessal/CommandMessages.h"

namespace tessal::command {
namespace {

/// Elements of an array, from 0 and down the columns, and the shape that they form.
struct Selection {
    std::vector<std::size_t> indices;
    std::size_t rows;
    std::size_t columns;
};

// NaN fails the first comparison. Infinity passes both, so callers also need an upper bound.
bool isWholeFromOne(double number) { return number >= 1 && number == std::floor(number); }

/// The positions that numbers or a logical mask name among `extent`.
std::vector<std::size_t> positions(const kxArray& index, std::size_t extent) {
    if (!isNumeric(index)) fail(msg::InvalidIndex(summarizeValue(index)));
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < index.size(); ++i) {
        double number = numberAt(index, i);
        // A mask's values only say whether to take an element, so the place itself becomes the
        // number: [0 1 1] gives positions 1 and 2. A mask may exceed the extent if the surplus is
        // false.
        if (kxIsLogical(index)) {
            if (number == 0) continue;
            number = static_cast<double>(i + 1);
        }
        if (!isWholeFromOne(number)) fail(msg::InvalidIndex(number));
        // Checked before the cast, since converting a double too large for `std::size_t` is
        // undefined.
        if (number > static_cast<double>(extent)) fail(msg::IndexOutOfRange(number, extent));
        result.push_back(static_cast<std::size_t>(number) - 1);
    }
    return result;
}

/// Part of a vector lies as the vector does; part of anything else has the shape of the index.
Selection selectLinear(const kxArray& array, const kxArray& index) {
    auto indices = positions(index, array.size());
    const std::size_t count = indices.size();
    // A 1-by-5 row indexed by a 3-by-1 column of numbers gives 1 by 3; a 2-by-3 matrix indexed by
    // 1-by-4 numbers gives 1 by 4. A mask's own shape cannot serve, as it may pick fewer elements
    // than it has.
    if (kxIsLogical(index) || (kxIsVector(array) && !kxIsScalar(array) && kxIsVector(index))) {
        return array.rows() == 1 ? Selection{std::move(indices), 1, count} : Selection{std::move(indices), count, 1};
    }
    return {std::move(indices), index.rows(), index.columns()};
}

Selection select(const kxArray& array, std::span<const kxArray> arguments) {
    if (arguments.size() == 1) return selectLinear(array, arguments[0]);
    if (arguments.size() != 2) fail(msg::WrongIndexCount());
    // Each index is held to its own side, so (3, 1) fails on a 2-by-5 array although that has ten
    // elements.
    const auto rows = positions(arguments[0], array.rows());
    const auto columns = positions(arguments[1], array.columns());
    Selection selection{{}, rows.size(), columns.size()};
    for (const std::size_t column : columns) {
        // In an array of 3 rows, row 1 and column 2, both from 0, give 2 * 3 + 1 = 7.
        for (const std::size_t row : rows) selection.indices.push_back(column * array.rows() + row);
    }
    return selection;
}

std::string spelling(const Step& step) {
    if (step.kind == SuffixKind::Member) return std::string(".").append(step.member);
    return step.kind == SuffixKind::Braces ? "{}" : "()";
}

void requireOne(std::size_t count, const Step& step) {
    if (count != 1) fail(msg::NotOneElement(spelling(step), count));
}

void requireIndexable(bool indexable, const kxArray& array, const Step& step) {
    if (!indexable) fail(msg::NotIndexable(kxGetClassName(array), spelling(step)));
}

std::size_t selectOne(const kxArray& array, const Step& step) {
    const Selection selection = select(array, step.arguments());
    requireOne(selection.indices.size(), step);
    return selection.indices.front();
}

kxArray tableProperties(const kxArray& table) {
    const auto& names = table.variableNames();
    kxArray properties = kxCreateStructMatrix(1, 1, {});
    kxSetField(properties, 0, "VariableNames", kxCreateCellOfStrings(1, names.size(), names));
    return properties;
}

/// A column of single numbers or objects is an array of them; any other is a cell.
kxArray tableColumn(const kxArray& table, std::string_view name) {
    const auto& names = table.variableNames();
    const auto found = std::ranges::find(names, fl::i18n::to_ustring(name));
    if (found == names.end()) fail(msg::UnknownField(name));
    const std::size_t rows = table.rows();
    // Without rows the tests below would hold for an empty list, and there would be nothing to
    // concatenate.
    if (rows == 0) return kxCreateDoubleMatrix(0, 1);
    // Cells lie column by column: with 4 rows, the third column is cells 8 to 11.
    const auto cells = table.tableCells().cells().subspan((found - names.begin()) * rows, rows);
    std::vector<kxArray> column(cells.begin(), cells.end());
    if (std::ranges::all_of(column, kxIsScalar) &&
        (std::ranges::all_of(column, isNumeric) || std::ranges::all_of(column, omIsKCOS))) {
        return concatenate(std::move(column), Direction::Down);
    }
    return kxCreateCellMatrix(rows, 1, std::move(column));
}

kxArray readField(const kxArray& array, const Step& step) {
    if (array.getClassID() == kxClassID::Table) {
        // `Properties` is tested before the columns, so it hides a column of that name.
        return step.member == "Properties" ? tableProperties(array) : tableColumn(array, step.member);
    }
    requireIndexable(kxIsStruct(array), array, step);
    requireOne(array.size(), step);
    const kxArray* value = kxGetField(array, 0, step.member);
    if (!value) fail(msg::UnknownField(step.member));
    return *value;
}

bool isUnset(const kxArray& array) { return kxIsDouble(array) && kxIsEmpty(array); }

void writeField(kxArray& array, const Step& step, const kxArray& value) {
    if (isUnset(array)) array = kxCreateStructMatrix(1, 1, {});
    requireIndexable(kxIsStruct(array), array, step);
    requireOne(array.size(), step);
    kxSetField(array, 0, step.member, value);
}

/// Gives a struct array the fields that only `other` has, empty.
void addMissingFields(kxArray& array, const kxArray& other) {
    // The fields are set on element 0, which an empty array does not have.
    if (!kxIsStruct(array) || !kxIsStruct(other) || kxIsEmpty(array)) return;
    for (const auto& field : other.fieldNames()) {
        if (kxGetFieldNumber(array, field) < 0) kxSetField(array, 0, field, {});
    }
}

// Takes `element` by value, as it may gain fields of its own. The position is settled before the
// array is touched, so a bad index leaves it as it was.
void writeElement(kxArray& array, const Step& step, kxArray element) {
    requireOne(element.size(), step);
    const std::optional<std::size_t> index =
        isNewPart(array, step) ? std::nullopt : std::optional(selectOne(array, step));
    addMissingFields(array, element);
    addMissingFields(element, array);
    if (index) {
        setElement(array, *index, element);
    } else {
        array = concatenate({array, element}, array.rows() > 1 ? Direction::Down : Direction::Across);
    }
}

}  // namespace

std::optional<std::size_t> singleIndex(const Step& step) {
    constexpr double kLargestExactInteger = 0x1p53;
    if (step.values.size() != 1 || !kxIsDouble(step.values[0]) || !kxIsScalar(step.values[0])) return {};
    const double number = kxGetScalar(step.values[0]);
    if (!isWholeFromOne(number) || number > kLargestExactInteger) return {};
    return static_cast<std::size_t>(number) - 1;
}

kxArray readPart(const kxArray& array, const Step& step) {
    if (step.kind == SuffixKind::Member) return readField(array, step);
    if (step.kind == SuffixKind::Braces) {
        requireIndexable(kxIsCell(array), array, step);
        return array.cells()[selectOne(array, step)];
    }
    const Selection selection = select(array, step.arguments());
    return gather(array, selection.indices, selection.rows, selection.columns);
}

bool isNewPart(const kxArray& array, const Step& step) {
    if (step.kind != SuffixKind::Member) {
        // With 3 elements, index 4 is position 3 and so new, while 5 is not and then fails in
        // `selectOne` as out of range. A 2-by-2 matrix cannot grow by one element, so 5 fails
        // there too. An empty optional equals no size.
        return singleIndex(step) == array.size() && (kxIsEmpty(array) || kxIsVector(array));
    }
    return isUnset(array) || (kxIsStruct(array) && kxGetFieldNumber(array, step.member) < 0);
}

void writePart(kxArray& array, const Step& step, const kxArray& value) {
    if (step.kind == SuffixKind::Member) return writeField(array, step, value);
    if (step.kind == SuffixKind::Parentheses) return writeElement(array, step, value);
    requireIndexable(kxIsCell(array) || isUnset(array), array, step);
    // Wrapped in a 1-by-1 cell, a value of any size counts as the one element that `writeElement`
    // demands.
    writeElement(array, step, kxCreateCellMatrix(1, 1, {value}));
}

}  // namespace tessal::command
