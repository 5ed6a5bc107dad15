/*
 * Turns values into text in two forms. displayValue picks a writer by the value's class; most
 * writers collect strings in a Grid, whose columns writeGrid then aligns. summarizeValue gives one
 * line through functions that call each other for nested cells and structs, passing a depth that
 * ends the recursion. The grid writers use the same summaries for their entries, so a nested value
 * looks alike in both forms.
 */
#include "host/Display.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/ObjectSystem.h"
#include "host/Runtime.h"
#include "host/Text.h"

namespace tessal {
namespace {

/// A summary gives only the size and class of an array with more numbers or structs than this,
/// and of whatever is nested deeper than that.
constexpr std::size_t kMaxSummarizedElements = 100;
constexpr int kMaxSummarizedDepth = 16;

using Grid = std::vector<std::vector<std::string>>;
enum class Alignment { Left, Right };

std::string summarize(const kxArray& value, int depth);

/// The shortest text that reads back as the same number.
std::string formatNumber(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Inf" : "-Inf";
    // Catches negative zero too, which compares equal to 0. Without this line zero would fail the
    // lower bound below and be written in scientific form.
    if (number == 0) return "0";
    const bool moderate = std::abs(number) >= 1e-4 && std::abs(number) < 1e15;
    // Large enough for every finite number, which matters as the result of `to_chars` is not
    // tested: the longest fixed text, a sign, `0.000` and 17 digits, takes 23 characters, and the
    // longest scientific one 24.
    char buffer[32];
    const auto format = moderate ? std::chars_format::fixed : std::chars_format::scientific;
    return {buffer, std::to_chars(buffer, std::end(buffer), number, format).ptr};
}

/// "2x3 double".
std::string describe(const kxArray& value) {
    std::string text = std::to_string(value.rows()) + 'x' + std::to_string(value.columns()) + ' ';
    if (value.getClassID() == kxClassID::Sparse) text += "sparse ";
    // Being scalar is tested before `front()`, which needs an element.
    if (omIsKCOS(value) && kxIsScalar(value) && value.objects().front()->isDeleted()) text += "deleted ";
    return text.append(kxGetClassName(value));
}

std::string summarizeFields(const kxArray& structs, std::size_t index, int depth) {
    std::string text = "struct(";
    const char* separator = "";
    for (const std::string& field : structs.fieldNames()) {
        // Gives for example `struct('a', 1, 'b', [1, 2])`. The depth grows by one for each struct
        // or cell entered.
        text += separator + ('\'' + field) + "', " + summarize(*kxGetField(structs, index, field), depth + 1);
        separator = ", ";
    }
    return text + ')';
}

std::string summarizeElement(const kxArray& array, std::size_t index, int depth) {
    switch (array.getClassID()) {
    case kxClassID::Logical: return array.bytes()[index] ? "true" : "false";
    case kxClassID::Uint8: return formatNumber(array.bytes()[index]);
    case kxClassID::Cell: return summarize(array.cells()[index], depth + 1);
    case kxClassID::Struct: return summarizeFields(array, index, depth);
    // Reads the element as a double, so classes stored in another way must be handled before this
    // point, as `summarize` does for text, function handles, objects, sparse matrices and tables.
    default: return formatNumber(array.doubles()[index]);
    }
}

/// The array as a script would write it.
std::string summarizeElements(const kxArray& array, int depth) {
    // A cell with one element goes on to the loop and keeps its braces, so `{5}` differs from `5`.
    if (kxIsScalar(array) && !kxIsCell(array)) return summarizeElement(array, 0, depth);
    if (kxIsEmpty(array)) return kxIsCell(array) ? "{}" : "[]";
    std::string text(1, kxIsCell(array) ? '{' : '[');
    for (std::size_t row = 0; row < array.rows(); ++row) {
        for (std::size_t column = 0; column < array.columns(); ++column) {
            if (column > 0 || row > 0) text += column > 0 ? ", " : "; ";
            // Elements are stored column by column but written row by row: in a 2x3 array, row 1
            // and column 2, counted from 0, are element 2 * 2 + 1 = 5.
            text += summarizeElement(array, column * array.rows() + row, depth);
        }
    }
    return text + (kxIsCell(array) ? '}' : ']');
}

std::string summarize(const kxArray& value, int depth) {
    switch (value.getClassID()) {
    case kxClassID::Char: return '\'' + fl::i18n::to_string(value.text()) + '\'';
    case kxClassID::FunctionHandle: return fl::i18n::to_string(value.callable().getText());
    case kxClassID::Object:
    case kxClassID::Sparse:
    case kxClassID::Table: break;
    default:
        // Cells are exempt from the element limit and stop only at the depth limit. A 10x10 matrix
        // is written out, while one of 1x101 doubles becomes `[1x101 double]`.
        if (depth < kMaxSummarizedDepth && (kxIsCell(value) || value.size() <= kMaxSummarizedElements)) {
            return summarizeElements(value, depth);
        }
    }
    return '[' + describe(value) + ']';
}

/// In characters, not bytes.
std::size_t widthOf(std::string_view utf8) {
    // In UTF-8 the bytes after the first of a character have the top bits 10. Skipping them counts
    // `é`, two bytes long, once.
    return std::ranges::count_if(utf8, [](char c) { return (c & 0xC0) != 0x80; });
}

void writeGrid(std::ostream& out, const Grid& grid, Alignment alignment) {
    // The first row fixes the number of columns, so no later row may be longer.
    std::vector<std::size_t> widths(grid.empty() ? 0 : grid.front().size());
    for (const auto& row : grid) {
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], widthOf(row[i]));
    }
    for (const auto& row : grid) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string padding(widths[i] - widthOf(row[i]), ' ');
            out << (i == 0 ? "    " : "  ");
            if (alignment == Alignment::Right) out << padding;
            out << row[i];
            // The last column gets no padding, which keeps spaces off the line ends.
            if (alignment == Alignment::Left && i + 1 < row.size()) out << padding;
        }
        out << '\n';
    }
}

Grid elementGrid(const kxArray& array) {
    Grid grid(array.rows());
    // Column order in storage means that each row receives its entries from left to right. With no
    // rows there are no elements either, so the remainder is not taken by zero.
    for (std::size_t i = 0; i < array.size(); ++i) grid[i % array.rows()].push_back(summarizeElement(array, i, 0));
    return grid;
}

void writeSparse(std::ostream& out, const kxArray& matrix) {
    const kxSparseData& data = matrix.sparse();
    Grid grid;
    for (std::size_t column = 0; column < matrix.columns(); ++column) {
        // The entries of a column run from its start up to the start of the next, so
        // `columnStarts` needs one more item than there are columns. Indices count from 0 in
        // storage and from 1 in the text.
        for (std::size_t i = data.columnStarts[column]; i < data.columnStarts[column + 1]; ++i) {
            grid.push_back({'(' + std::to_string(data.rowIndices[i] + 1) + ", " + std::to_string(column + 1) + ')',
                            formatNumber(data.values[i])});
        }
    }
    out << describe(matrix) << '\n';
    writeGrid(out, grid, Alignment::Right);
}

void writeStructs(std::ostream& out, const kxArray& structs) {
    // A scalar struct shows just its fields; without fields it would print nothing, so it gets the
    // size and class instead.
    if (!kxIsScalar(structs) || structs.fieldNames().empty()) out << describe(structs) << '\n';
    for (std::size_t i = 0; i < structs.size(); ++i) {
        if (!kxIsScalar(structs)) out << "  (" << i + 1 << ")\n";
        Grid grid;
        for (const std::string& field : structs.fieldNames()) {
            grid.push_back({field + ':', summarizeValue(*kxGetField(structs, i, field))});
        }
        writeGrid(out, grid, Alignment::Left);
    }
}

void writeTable(std::ostream& out, const kxArray& table) {
    Grid grid = elementGrid(table.tableCells());
    // The names go in after the cells, because elementGrid numbers its rows from 0. As the first
    // row they also set the column count for writeGrid.
    auto& header = *grid.emplace(grid.begin());
    for (const std::u16string& name : table.variableNames()) header.push_back(fl::i18n::to_string(name));
    out << describe(table) << '\n';
    writeGrid(out, grid, Alignment::Left);
}

void writeMatrix(std::ostream& out, const kxArray& array) {
    // An empty array has no rows to align and prints as `[]` or `{}`.
    if (array.size() <= 1) {
        out << summarizeValue(array) << '\n';
    } else {
        writeGrid(out, elementGrid(array), kxIsCell(array) ? Alignment::Left : Alignment::Right);
    }
}

void writeObjects(std::ostream& out, const kxArray& objects) {
    // Must be a named local that lives through the next call, since omDisplayObjects takes no
    // stream and writes to the console.
    const services::io::ConsoleRedirect redirect(out);
    omDisplayObjects(objects);
}

}  // namespace

void displayValue(std::ostream& out, const kxArray& value) {
    switch (value.getClassID()) {
    case kxClassID::Char: out << fl::i18n::to_string(value.text()) << '\n'; break;
    case kxClassID::Object: writeObjects(out, value); break;
    case kxClassID::Sparse: writeSparse(out, value); break;
    case kxClassID::Struct: writeStructs(out, value); break;
    case kxClassID::Table: writeTable(out, value); break;
    default: writeMatrix(out, value);
    }
}

std::string summarizeValue(const kxArray& value) { return summarize(value, 0); }

}  // namespace tessal
