#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "binding/types/EnumerationTypes.h"
#include "host/COSDataType.h"

/// What the displays of all classes are made of. Everything goes to the console, and widths count UTF-16
/// code units. Scripts compare this output, so the blanks at the ends of lines matter.
namespace qelcos {

/// Six significant digits, as a stream writes them.
std::u16string formatLikeStream(double number);

/// A value as tables and summaries show it: a number with six significant digits or as "NaN", a count in
/// full, an enumeration value by the name that scripts know.
std::u16string toDisplayText(double number);
std::u16string toDisplayText(std::size_t count);
std::u16string toDisplayText(bool flag);
inline std::u16string toDisplayText(std::u16string_view text) { return std::u16string(text); }
inline std::u16string toDisplayText(const char16_t* text) { return text; }

template <class Enum>
requires std::is_enum_v<Enum> std::u16string toDisplayText(Enum value) {
    using Traits = ValueTraits<Enum>;
    return kcos::COSTypeRepository::getConversion(Traits::word()).toKxArray(Traits::toValue(value)).text();
}

/// Filled with blanks on the right. A longer text stays whole.
std::u16string padded(std::u16string text, std::size_t width);

/// One line after the margin of three blanks.
void printLine(std::u16string_view text);
void printEmptyLine();

/// The title, and an empty line.
void printSectionTitle(std::u16string_view title);

struct LabelledValue {
    template <class Value>
    LabelledValue(const char16_t* labelText, const Value& shown) : label(labelText), value(toDisplayText(shown)) {}

    const char16_t* label;
    std::u16string value;
};

struct LabelLayout {
    /// Beyond the margin.
    std::size_t indent;
    std::size_t labelWidth;
};

/// A line for each value, and an empty line.
void printLabelValueRows(LabelLayout layout, const std::vector<LabelledValue>& rows);

struct TableRow {
    std::vector<std::u16string> cells;

    /// A row that continues the one before it has no index.
    bool numbered = true;
};

/// Each row has one cell for each header. A column is as wide as its widest text; very long cells are cut.
void printTable(std::u16string_view title, const std::vector<std::u16string>& headers, std::vector<TableRow> rows);

/// A header, and the getter or function that gives an object's cell.
template <class T>
struct Column {
    template <class Getter>
    Column(const char16_t* headerText, Getter getter)
        : header(headerText),
          getCell([getter](const T& object) { return toDisplayText(std::invoke(getter, object)); }) {}

    const char16_t* header;
    std::function<std::u16string(const T&)> getCell;
};

/// A table with one row for each object.
template <class T>
void printTable(std::u16string_view title, const std::vector<T*>& objects, std::initializer_list<Column<T>> columns) {
    std::vector<std::u16string> headers;
    std::vector<TableRow> rows(objects.size());
    for (const Column<T>& column : columns) {
        headers.emplace_back(column.header);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].cells.push_back(column.getCell(*objects[i]));
    }
    printTable(title, headers, std::move(rows));
}

}  // namespace qelcos
