/*
 * Compares two values element by element and raises an error that shows both when they differ.
 * `isSame` first rules out values that cannot match, then counts equal leading elements; nested
 * cells, tables and structs lead back into it one level deeper. The same count later tells where
 * the values first differ.
 */
#include "tessal/Expect.h"

#include <algorithm>
#include <cmath>

#include "host/Display.h"
#include "tessal/Arrays.h"
#include "tessal/CommandMessages.h"
#include "tessal/Syntax.h"

namespace tessal::command {
namespace {

bool isSame(const kxArray& a, const kxArray& b, int depth);

// Only the element count matters, not the shape: a 1-by-4 and a 2-by-2 array can match. Numeric
// arrays of different classes are compared by value.
bool areComparable(const kxArray& a, const kxArray& b) {
    if (a.size() != b.size()) return false;
    if (isNumeric(a) && isNumeric(b)) return true;
    if (a.getClassID() != b.getClassID()) return false;
    if (a.getClassID() == kxClassID::Table) return a.variableNames() == b.variableNames();
    // Fields may stand in any order, as they are compared by name. Equal sets of names are also
    // what lets `isSameElement` dereference each field it looks up.
    return !kxIsStruct(a) || std::ranges::is_permutation(a.fieldNames(), b.fieldNames());
}

bool isSameElement(const kxArray& a, const kxArray& b, std::size_t i, int depth) {
    switch (a.getClassID()) {
    case kxClassID::Char: return a.text()[i] == b.text()[i];
    case kxClassID::Object: return a.objects()[i] == b.objects()[i];
    case kxClassID::FunctionHandle: return kxIsIdentical(a, b);
    case kxClassID::Cell: return isSame(a.cells()[i], b.cells()[i], depth);
    case kxClassID::Table: return isSame(a.tableCells().cells()[i], b.tableCells().cells()[i], depth);
    case kxClassID::Struct:
        return std::ranges::all_of(a.fieldNames(), [&](const std::string& field) {
            return isSame(*kxGetField(a, i, field), *kxGetField(b, i, field), depth);
        });
    // NaN equals nothing, itself included, so two NaNs are matched explicitly.
    default: return numberAt(a, i) == numberAt(b, i) || (std::isnan(numberAt(a, i)) && std::isnan(numberAt(b, i)));
    }
}

/// The number of leading elements that two comparable arrays share.
std::size_t countSameElements(const kxArray& a, const kxArray& b, int depth) {
    std::size_t count = 0;
    while (count < a.size() && isSameElement(a, b, count, depth + 1)) ++count;
    return count;
}

bool isSame(const kxArray& a, const kxArray& b, int depth) {
    if (depth > kMaxNesting) fail(msg::NestingTooDeep(kMaxNesting));
    // Two empty values match whatever their classes, so this must come before the class check.
    if (kxIsEmpty(a) && kxIsEmpty(b)) return true;
    if (a.getClassID() == kxClassID::Sparse && kxIsIdentical(a, b)) return true;
    return areComparable(a, b) && countSameElements(a, b, depth) == a.size();
}

/// A summary gives only the size of a table or a sparse matrix, which does not tell two of them apart.
std::string show(const kxArray& value) {
    constexpr std::size_t kMaxShownElements = 100;
    if (value.size() > kMaxShownElements) return summarizeValue(value);
    if (value.getClassID() == kxClassID::Table) return "a table of " + summarizeValue(value.tableCells());
    return summarizeValue(toDense(value));
}

/// What the two summaries may not show.
std::string hint(const kxArray& actual, const kxArray& expected) {
    if (!areComparable(actual, expected)) return "";
    if (kxIsScalar(actual)) return omIsKCOS(actual) ? ", which is another object" : "";
    // For [1 2 3] against [1 5 3] one leading element is the same, so this names element 2.
    return "; they first differ at element " + std::to_string(countSameElements(actual, expected, 0) + 1);
}

}  // namespace

void expectSame(const kxArray& actual, const kxArray& expected) {
    if (isSame(actual, expected, 0)) return;
    fail(msg::ExpectationFailed(show(expected), show(actual), hint(actual, expected)));
}

}  // namespace tessal::command
