/*
 * Converts between the properties of one dose and a table. Both entry points check their inputs
 * through getDose, and then isScheduled tells the two kinds of dose apart by whether the class has
 * a `Time` property. That choice decides the columns, the number of rows, and whether a property
 * is split over rows or moved whole. Errors leave as exceptions thrown by `fail`.
 */
#include "host/DoseHelper.h"

#include <algorithm>

#include "host/COSClass.h"
#include "host/HostMessages.h"
#include "host/ObjectSystem.h"
#include "host/Text.h"

namespace tessal::host {
namespace {

CATALOGUE_MESSAGE(OneDoseExpected, "A dose table belongs to one dose. Take the doses one at a time.");
CATALOGUE_MESSAGE(DoseListsDiffer, "The dose has {0} times but {1} values of {2}. Give the lists one length.");
CATALOGUE_MESSAGE(UnknownDoseColumn, "This kind of dose has no column '{0}'. Use getTable to see its columns.");
CATALOGUE_MESSAGE(OneDoseRowExpected, "The table of a repeated dose has one row, not {0}.");
CATALOGUE_MESSAGE(DoseNumbersExpected, "Every row of the column '{0}' must hold one number.");

using Names = std::vector<std::u16string>;

kcos::COSInterface& getDose(std::span<const kxArray> inputs, std::size_t inputCount, const char* function) {
    // Comes first, as `front()` below needs at least one input.
    if (inputs.size() < inputCount) fail(NotEnoughInputs(function));
    if (inputs.size() > inputCount) fail(TooManyInputs(function, inputs.size()));
    if (inputs.front().objects().size() != 1) fail(OneDoseExpected());
    return *inputs.front().objects().front();
}

bool isScheduled(const kcos::COSInterface& dose) { return dose.getClass().findProperty("Time") != nullptr; }

Names getColumnNames(const kcos::COSInterface& dose) {
    if (isScheduled(dose)) return {u"Time", u"Amount", u"Rate"};
    return {u"StartTime", u"Amount", u"Rate", u"Interval", u"RepeatCount"};
}

kxArray toNumbers(std::span<const kxArray> column, const std::u16string& name) {
    std::vector<double> numbers;
    for (const kxArray& cell : column) {
        // Both tests must pass before kxGetScalar reads the cell; text, an empty value or a vector
        // ends the call with the column's name.
        if (!kxIsNumeric(cell) || !kxIsScalar(cell)) fail(DoseNumbersExpected(name));
        numbers.push_back(kxGetScalar(cell));
    }
    return kxCreateDoubleMatrix(column.size(), 1, std::move(numbers));
}

}  // namespace

std::vector<kxArray> getDoseTable(int /*nlhs*/, std::span<const kxArray> inputs) {
    kcos::COSInterface& dose = getDose(inputs, 1, "getTable");
    const std::size_t rows = isScheduled(dose) ? omGetProperty(dose, "Time").size() : 1;
    Names names;
    std::vector<kxArray> cells;
    for (const auto& name : getColumnNames(dose)) {
        const kxArray value = omGetProperty(dose, fl::i18n::to_string(name));
        if (!isScheduled(dose)) {
            // A repeated dose has one row, so the value fills its one cell as it is, whatever its
            // type.
            cells.push_back(value);
        } else if (name == u"Rate" && kxIsEmpty(value)) {
            // Skips the name along with the cells, so the count of names still matches the
            // columns.
            continue;
        } else {
            if (value.size() != rows) fail(DoseListsDiffer(rows, value.size(), name));
            // Cells are appended a whole column at a time, which is the order the cell matrix
            // expects: with three times, cells 0 to 2 are `Time` and 3 to 5 `Amount`.
            std::ranges::transform(value.doubles(), std::back_inserter(cells), kxCreateDoubleScalar);
        }
        names.push_back(name);
    }
    return {kxCreateTable(kxCreateCellMatrix(rows, names.size(), std::move(cells)), names)};
}

std::vector<kxArray> setDoseTable(int /*nlhs*/, std::span<const kxArray> inputs) {
    kcos::COSInterface& dose = getDose(inputs, 2, "setTable");
    const Names& names = inputs[1].variableNames();
    const kxArray& cells = inputs[1].tableCells();
    // Ensures that `column[0]` exists in the loop below.
    if (!isScheduled(dose) && cells.rows() != 1) fail(OneDoseRowExpected(cells.rows()));

    const Names known = getColumnNames(dose);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Columns are checked and written one by one, so those before an unknown name are already
        // set when this throws.
        if (std::ranges::count(known, names[i]) == 0) fail(UnknownDoseColumn(names[i]));
        // With three rows, column 1 is cells 3 to 5.
        const auto column = cells.cells().subspan(i * cells.rows(), cells.rows());
        omSetProperty(dose, fl::i18n::to_string(names[i]), isScheduled(dose) ? toNumbers(column, names[i]) : column[0]);
    }
    // Matches getDoseTable, which leaves the column out when there are no rates. A repeated dose
    // keeps the properties whose columns are absent.
    if (isScheduled(dose) && std::ranges::count(names, u"Rate") == 0) omSetProperty(dose, "Rate", kxArray());
    return {};
}

}  // namespace tessal::host
