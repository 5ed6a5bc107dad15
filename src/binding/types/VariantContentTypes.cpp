/*
 * Carries variant content to and from the host in two forms, a cell array of rows and a
 * four-column table. The cell conversion is the general one: while the feature switch is on it
 * hands outgoing content, and incoming arrays that pass isContentTable, to the table conversion it
 * contains. Other input goes to readCells, which checks each row and raises an error at the first
 * bad one. The table conversion is also registered under a word of its own, where it works
 * whatever the switch says.
 */
#include "binding/types/VariantContentTypes.h"

#include <algorithm>
#include <array>

#include "binding/types/InputSignatureMessages.h"
#include "binding/types/ZBCOSSignature.h"
#include "host/Functions.h"
#include "host/Runtime.h"
#include "host/Text.h"

namespace qelcos {
namespace {

using Traits = ValueTraits<VariantQuads>;

constexpr std::size_t kColumns = 4;
using ColumnNames = std::array<std::u16string, kColumns>;

bool tablesEnabled() { return svIsFeatureEnabled("KestroVariantContentTables"); }

ColumnNames getColumnNames() { return {u"Type", u"Name", u"Property", u"Value"}; }

// Decides by class, then column names, then text cells, so tableCells is read only from a table
// with four matching columns. Names match in any case but must stand in this order.
bool isContentTable(const kxArray& array) {
    if (array.getClassID() != kxClassID::Table) return false;
    const auto isNamed = [&](const ColumnNames& names) {
        return std::ranges::equal(array.variableNames(), names,
                                  [](const auto& a, const auto& b) { return fl::i18n::equalsIgnoringCase(a, b); });
    };
    if (!isNamed(getColumnNames()) && !isNamed({u"Var1", u"Var2", u"Var3", u"Var4"})) return false;
    const kxArray& cells = array.tableCells();
    // Cells lie column by column, so the text columns come first: with 3 rows these are the first
    // 9 of 12 cells. The Value column is not looked at, and a table without rows passes.
    return std::ranges::all_of(cells.cells().first((kColumns - 1) * cells.rows()), kxIsChar);
}

class COSVariantTableConversion final : public kcos::COSTypeConversion {
public:
    kxArray toKxArray(kcos::COSValue value) const override {
        const VariantQuads& content = Traits::fromValue(value);
        std::vector<kxArray> rows;
        for (const auto& row : content) {
            const kxArray cells = row.toCells();
            rows.insert(rows.end(), cells.cells().begin(), cells.cells().end());
        }
        // The cells were gathered row by row but a matrix fills by columns, so each row is first
        // laid down as a column and then turned: two rows fill a 4-by-2 matrix, which becomes
        // 2-by-4.
        const kxArray body = kxTranspose(kxCreateCellMatrix(kColumns, content.size(), std::move(rows)));
        const kxArray names = kxCreateCellOfStrings(1, kColumns, getColumnNames());
        return inCallFcn("cell2table", 1, {body, kxCreateString("VariableNames"), names}).front();
    }

    kcos::COSValue fromKxArray(const kxArray& array) const override {
        if (!isContentTable(array)) qelError("Velorin:VariantContentNotATable", bmodel::VariantContentNotATable());
        const auto cells = array.tableCells().cells();
        const std::size_t count = cells.size() / kColumns;
        VariantQuads content;
        for (std::size_t row = 0; row < count; ++row) {
            // Steps from column to column by the number of rows: with 3 rows, column 1 of row 2 is
            // cells[1 * 3 + 2], or cells[5].
            const auto at = [&](std::size_t column) -> const kxArray& { return cells[column * count + row]; };
            content.addQuad({at(0).text(), at(1).text(), at(2).text(), at(3)});
        }
        return Traits::toValue(std::move(content));
    }
};

[[noreturn]] void refuseCells() {
    qelError("Velorin:RequireVariantQuads", Velorin::InputSignatures::RequireVariantQuads());
}

// Any empty cell reads as empty text, whatever its class; a filled one must be char.
std::u16string readText(const kxArray& cell) {
    if (kxIsChar(cell)) return cell.text();
    if (!kxIsEmpty(cell)) refuseCells();
    return {};
}

VariantQuad readRow(const kxArray& row) {
    // Establishes that there are four cells, on which the indexing below relies. A 2-by-2 cell
    // array has four too, but is no vector.
    if (!kxIsCell(row) || row.size() != kColumns || !kxIsVector(row)) refuseCells();
    const auto cells = row.cells();

    // The value may be of any class except a host object or a table.
    if (omIsKCOS(cells[3]) || cells[3].getClassID() == kxClassID::Table) refuseCells();
    return {readText(cells[0]), readText(cells[1]), readText(cells[2]), cells[3]};
}

// Both `[]` and an empty cell array give empty content, the latter because the loop finds no rows.
VariantQuads readCells(const kxArray& array) {
    VariantQuads content;
    if (kxIsEmpty(array) && kxIsDouble(array)) return content;
    if (!kxIsCell(array)) refuseCells();
    // Four cells may be one row or four rows, and the first cell decides: {type, name, property,
    // value} begins with text, a list of rows with a cell.
    if (array.size() == kColumns && !kxIsCell(array.cells().front())) {
        content.addQuad(readRow(array));
    } else {
        for (const kxArray& row : array.cells()) content.addQuad(readRow(row));
    }
    return content;
}

class COSVariantQuadsConversion final : public kcos::COSTypeConversion {
public:
    kxArray toKxArray(kcos::COSValue value) const override {
        // The switch is read at each call, so a change of it takes effect with the next value.
        if (tablesEnabled()) return tables_.toKxArray(value);
        const VariantQuads& content = Traits::fromValue(value);
        if (content.empty()) return {};
        std::vector<kxArray> rows;
        for (const auto& row : content) rows.push_back(row.toCells());
        return kxCreateCellMatrix(content.size(), 1, std::move(rows));
    }

    kcos::COSValue fromKxArray(const kxArray& array) const override {
        // A table that fails the test, or that comes while the switch is off, is refused by
        // readCells because it is not a cell array.
        if (tablesEnabled() && isContentTable(array)) return tables_.fromKxArray(array);
        return Traits::toValue(readCells(array));
    }

private:
    COSVariantTableConversion tables_;
};

}  // namespace

// These types are not among the classes that registerTypes goes through, so this must be called
// again after unregisterTypes if they are to come back.
void registerVariantContentTypes() {
    ZBCOSSignature::addCustomType<VariantQuads, COSVariantQuadsConversion>();
    ZBCOSSignature::addCustomType<VariantQuads, COSVariantTableConversion>("Velorin variant content table");
}

}  // namespace qelcos
