/*
 * Formats single values as text and writes lines, labelled rows and tables to the console. Text
 * stays UTF-16 while it is measured and padded, and printLine converts it only when a line is
 * complete. printTable works in two passes, because no line can be written before the widest cell
 * of each column is known.
 */
#include "binding/classes/DisplayText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/Runtime.h"
#include "host/Text.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

constexpr int kSignificantDigits = 6;
constexpr std::size_t kLongestCell = 100;
constexpr std::size_t kColumnGap = 4;
constexpr std::u16string_view kMargin = u"   ";
constexpr std::u16string_view kIndexHeader = u"Index:";

}  // namespace

// The general format drops trailing zeros and turns to an exponent for large or very small
// numbers: 2.50 gives "2.5". Six digits with sign, point and exponent fit easily in 32 characters,
// so the error code of to_chars is not looked at.
std::u16string formatLikeStream(double number) {
    char buffer[32];
    return {buffer,
            std::to_chars(buffer, std::end(buffer), number, std::chars_format::general, kSignificantDigits).ptr};
}

std::u16string toDisplayText(double number) { return std::isnan(number) ? u"NaN" : formatLikeStream(number); }
std::u16string toDisplayText(std::size_t count) { return fl::i18n::to_ustring(std::to_string(count)); }
std::u16string toDisplayText(bool flag) { return flag ? u"true" : u"false"; }

std::u16string padded(std::u16string text, std::size_t width) {
    if (text.size() < width) text.resize(width, u' ');
    return text;
}

void printLine(std::u16string_view text) {
    services::io::uout() << fl::i18n::to_string(std::u16string(kMargin).append(text)) << '\n';
}

void printEmptyLine() { services::io::uout() << '\n'; }

void printSectionTitle(std::u16string_view title) {
    printLine(title);
    printEmptyLine();
}

void printLabelValueRows(LabelLayout layout, const std::vector<LabelledValue>& rows) {
    for (const LabelledValue& row : rows) {
        printLine(std::u16string(layout.indent, u' ') + padded(row.label, layout.labelWidth) + row.value);
    }
    printEmptyLine();
}

void printTable(std::u16string_view title, const std::vector<std::u16string>& headers, std::vector<TableRow> rows) {
    const std::size_t indexWidth = std::max(kIndexHeader.size(), toDisplayText(rows.size()).size());
    std::vector<std::size_t> widths;
    widths.reserve(headers.size());
    for (const std::u16string& header : headers) widths.push_back(header.size());
    for (TableRow& row : rows) {
        // Cells are cut before they are measured, so the widths match what is printed. Each row
        // needs at least as many cells as there are headers, since the loop indexes by header.
        STDStringHelpers::truncateStrings(row.cells, kLongestCell);
        for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i], row.cells[i].size());
    }

    const auto printRow = [&](std::u16string index, const std::vector<std::u16string>& cells) {
        std::u16string line = padded(std::move(index), indexWidth);
        // The last column is filled too, which leaves blanks at the end of shorter lines.
        for (std::size_t i = 0; i < widths.size(); ++i) line.append(kColumnGap, u' ') += padded(cells[i], widths[i]);
        printLine(line);
    };
    printSectionTitle(title);
    printRow(std::u16string(kIndexHeader), headers);
    std::size_t number = 0;
    // The number advances only on numbered rows, so continuation rows leave no gap in the count.
    for (const TableRow& row : rows) printRow(row.numbered ? toDisplayText(++number) : u"", row.cells);
    printEmptyLine();
}

}  // namespace qelcos
