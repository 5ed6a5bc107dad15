/*
 * Gathers, replaces and joins elements of the host's arrays, with indices that start at 0 and run
 * down the columns. New arrays come from `createLike`, elements move through `copyElement`, and
 * `settleClass` then finishes an array of objects. Where two arrays meet, `joinsAsDoubles` must
 * run first: it raises for classes that cannot mix, so `copyElement` checks nothing itself. Sparse
 * matrices are read but not written, so a gathered, changed or joined one comes out dense.
 */
#include "tessal/Arrays.h"

#include <algorithm>

#include "tessal/CommandMessages.h"

namespace tessal::command {
namespace {

// Looks through the stored entries of one column, which lie between two neighbouring
// `columnStarts`. With 3 rows, index 4 is column 1, row 1. An element without an entry is 0. The
// index must be in range, which also rules out a matrix without rows.
double sparseElement(const kxArray& matrix, std::size_t index) {
    const kxSparseData& data = matrix.sparse();
    const std::size_t column = index / matrix.rows();
    for (std::size_t i = data.columnStarts[column]; i < data.columnStarts[column + 1]; ++i) {
        if (data.rowIndices[i] == index % matrix.rows()) return data.values[i];
    }
    return 0;
}

/// A new array for elements of the kind that `model` has.
kxArray createLike(const kxArray& model, std::size_t rows, std::size_t columns) {
    // Sparse shares the double case because `copyElement` has no way to write a sparse target.
    // Text has no case, so callers must deal with it before they come here.
    switch (model.getClassID()) {
    case kxClassID::Double:
    case kxClassID::Sparse: return kxCreateDoubleMatrix(rows, columns);
    case kxClassID::Logical: return kxCreateLogicalMatrix(rows, columns);
    case kxClassID::Uint8: return kxCreateUint8Matrix(rows, columns);
    case kxClassID::Cell: return kxCreateCellMatrix(rows, columns);
    case kxClassID::Struct: return kxCreateStructMatrix(rows, columns, model.fieldNames());
    case kxClassID::Object: return omCreateKCOSMatrix(rows, columns, model.objectClass());
    default: fail(msg::NotIndexable(kxGetClassName(model), "()"));
    }
}

// The target's class picks the branch. A double target takes any numeric source through
// `numberAt`; the other branches read the source as the target's own class. The default is for
// logical and uint8, which are both held as bytes.
void copyElement(kxArray& target, std::size_t to, const kxArray& source, std::size_t from) {
    switch (target.getClassID()) {
    case kxClassID::Double: target.writableDoubles()[to] = numberAt(source, from); break;
    case kxClassID::Cell: target.writableCells()[to] = source.cells()[from]; break;
    case kxClassID::Object: omSetArrayElement(target, to, source.objects()[from]); break;
    case kxClassID::Struct:
        // Fields are copied by name, so the two structs may list them in different orders.
        for (const auto& field : source.fieldNames()) kxSetField(target, to, field, *kxGetField(source, from, field));
        break;
    default: target.writableBytes()[to] = source.bytes()[from];
    }
}

void settleClass(kxArray& array) {
    if (omIsKCOS(array)) omSetClassOfHeterogeneousArray(array);
}

/// Whether one array for the elements of both must hold doubles. Raises when no array can hold them.
bool joinsAsDoubles(const kxArray& a, const kxArray& b) {
    // Two different numeric classes meet in doubles, even logical with uint8. Tables and function
    // handles are refused even beside their own class, as the call at the end is reached for them
    // too.
    if (a.getClassID() != b.getClassID()) {
        if (isNumeric(a) && isNumeric(b)) return true;
    } else if (a.getClassID() != kxClassID::Table && a.getClassID() != kxClassID::FunctionHandle) {
        if (kxIsStruct(a) && !std::ranges::is_permutation(a.fieldNames(), b.fieldNames())) fail(msg::FieldMismatch());
        return false;
    }
    fail(msg::ClassMismatch(kxGetClassName(a), kxGetClassName(b)));
}

kxArray toDoubles(const kxArray& array) {
    if (kxIsDouble(array)) return array;
    kxArray result = kxCreateDoubleMatrix(array.rows(), array.columns());
    for (std::size_t i = 0; i < array.size(); ++i) copyElement(result, i, array, i);
    return result;
}

/// Leaves the parts that have elements. When none has, leaves the one that best tells the class.
void dropEmptyParts(std::vector<kxArray>& parts) {
    // This also holds for no parts at all, so `[]` becomes one default array. The part to keep is
    // copied out first, because `assign` overwrites the elements that `typed` points into.
    if (std::ranges::all_of(parts, kxIsEmpty)) {
        const auto typed = std::ranges::find_if_not(parts, kxIsDouble);
        const kxArray kept = typed == parts.end() ? kxArray() : *typed;
        parts.assign(1, kept);
    } else {
        std::erase_if(parts, kxIsEmpty);
    }
}

/// Beside a cell, any other value becomes an element of the cell.
void wrapBesideCells(std::vector<kxArray>& parts) {
    // Must run before the empty parts are dropped, since an empty cell counts as a cell too: in
    // `[{}, 5]` the 5 is wrapped, then `{}` is dropped and `{5}` is left. In the other order the
    // result would be 5.
    if (std::ranges::none_of(parts, kxIsCell)) return;
    for (kxArray& part : parts) {
        // An empty part stays unwrapped so that it can still be dropped; wrapped, it would count
        // as one element.
        if (!kxIsCell(part) && !kxIsEmpty(part)) part = kxCreateCellMatrix(1, 1, {part});
    }
}

// A text is a single row, so texts join only across. Empty ones are gone by now, which is why
// `['a'; '']` does not fail here.
kxArray joinTexts(std::span<const kxArray> parts, Direction direction) {
    if (direction == Direction::Down) fail(msg::TextRows());
    std::u16string text;
    for (const kxArray& part : parts) text += part.text();
    return kxCreateString(std::move(text));
}

// Needs at least one part, and each must have elements, as the loop below divides by a part's
// height.
kxArray joinBlocks(std::span<const kxArray> parts, Direction direction, const kxArray& model) {
    const bool across = direction == Direction::Across;
    const kxArray& first = parts.front();
    std::size_t extent = 0;
    for (const kxArray& part : parts) {
        if (across ? part.rows() != first.rows() : part.columns() != first.columns()) {
            fail(msg::SizeMismatch(sizeText(first), sizeText(part)));
        }
        extent += across ? part.columns() : part.rows();
    }
    const std::size_t rows = across ? first.rows() : extent;
    kxArray result = createLike(model, rows, across ? extent : first.columns());
    // `corner` is the index in the result of the current part's first element. For a 1x2 part
    // above a 2x2 one, the result has 3 rows and the second part starts at 1; its element 2
    // (column 1, row 0) goes to 1 + 1 * 3 + 0 = 4.
    std::size_t corner = 0;
    for (const kxArray& part : parts) {
        const std::size_t height = part.rows();
        for (std::size_t i = 0; i < part.size(); ++i) {
            copyElement(result, corner + i / height * rows + i % height, part, i);
        }
        // Across, a part fills whole columns, so the next one starts after all its elements. Down,
        // it starts just below in the first column.
        corner += across ? part.size() : height;
    }
    settleClass(result);
    return result;
}

}  // namespace

bool isNumeric(const kxArray& array) {
    const kxClassID id = array.getClassID();
    return id == kxClassID::Double || id == kxClassID::Logical || id == kxClassID::Uint8 || id == kxClassID::Sparse;
}

// The default reads bytes, which suits logical and uint8 only, so the array must pass `isNumeric`.
double numberAt(const kxArray& array, std::size_t index) {
    switch (array.getClassID()) {
    case kxClassID::Double: return array.doubles()[index];
    case kxClassID::Sparse: return sparseElement(array, index);
    default: return array.bytes()[index];
    }
}

kxArray toDense(const kxArray& array) {
    if (array.getClassID() != kxClassID::Sparse) return array;
    const kxSparseData& data = array.sparse();
    // The vector starts as zeros, so only the stored entries need writing.
    std::vector<double> values(array.size());
    for (std::size_t column = 0; column < array.columns(); ++column) {
        for (std::size_t i = data.columnStarts[column]; i < data.columnStarts[column + 1]; ++i) {
            values[column * array.rows() + data.rowIndices[i]] = data.values[i];
        }
    }
    return kxCreateDoubleMatrix(array.rows(), array.columns(), std::move(values));
}

std::string sizeText(const kxArray& array) {
    return std::to_string(array.rows()) + 'x' + std::to_string(array.columns());
}

kxArray gather(const kxArray& array, std::span<const std::size_t> indices, std::size_t rows, std::size_t columns) {
    // `createLike` refuses text, so a text is built here, and `rows` and `columns` have no effect
    // on it.
    if (kxIsChar(array)) {
        std::u16string text;
        for (const std::size_t index : indices) text += array.text()[index];
        return kxCreateString(std::move(text));
    }
    kxArray result = createLike(array, rows, columns);
    for (std::size_t i = 0; i < indices.size(); ++i) copyElement(result, i, array, indices[i]);
    settleClass(result);
    return result;
}

void setElement(kxArray& array, std::size_t index, const kxArray& value) {
    // The check comes first and raises before anything is changed. Writing 2.5 into a logical
    // array turns the whole array into doubles. The second condition is for a sparse value in a
    // sparse array: the classes agree, but the array must still become dense to be written.
    if (joinsAsDoubles(array, value) || array.getClassID() == kxClassID::Sparse) array = toDoubles(toDense(array));
    if (kxIsChar(array)) {
        std::u16string text = array.text();
        text[index] = value.text().front();
        array = kxCreateString(std::move(text));
        return;
    }
    // A cell takes only a cell as its value, and what is copied is the content of that cell's
    // first element.
    copyElement(array, index, value, 0);
    settleClass(array);
}

kxArray concatenate(std::vector<kxArray> parts, Direction direction) {
    wrapBesideCells(parts);
    dropEmptyParts(parts);
    // A lone part is returned untouched, so a sparse matrix stays sparse, and a table or function
    // handle is accepted.
    if (parts.size() == 1) return parts.front();
    bool asDoubles = false;
    // `|=` does not stop at the first true, so every part is checked against the first. The first
    // is also compared with itself, which does no harm.
    for (const kxArray& part : parts) asDoubles |= joinsAsDoubles(parts.front(), part);
    // If the first part is a text, they all are, as a mixture has raised above.
    if (kxIsChar(parts.front())) return joinTexts(parts, direction);
    return joinBlocks(parts, direction, asDoubles ? kxArray() : parts.front());
}

}  // namespace tessal::command
