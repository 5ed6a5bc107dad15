/*
 * Applies the comparison and prefix operators to operands that are already evaluated.
 * `applyOperator` sends `-` to `negate` and `==` and `~=` to `compare`, and computes `~x` as `x ==
 * 0`. `compare` tries objects first, then two texts, and leaves the rest to `compareNumbers`,
 * which `~` reaches directly.
 */
#include "tessal/Operators.h"

#include "host/Functions.h"
#include "tessal/Arrays.h"
#include "tessal/CommandMessages.h"

namespace tessal::command {
namespace {

void requireNumeric(std::string_view op, const kxArray& operand) {
    if (!isNumeric(operand)) fail(msg::InvalidOperand(op, kxGetClassName(operand)));
}

kxArray compareNumbers(const kxArray& a, const kxArray& b, bool wantEqual) {
    // An equal element count is not enough: 1-by-3 against 3-by-1 fails.
    if (!kxIsScalar(a) && !kxIsScalar(b) && (a.rows() != b.rows() || a.columns() != b.columns())) {
        fail(msg::SizeMismatch(sizeText(a), sizeText(b)));
    }
    // The operand that is not scalar gives the shape, so a scalar against an empty array gives an
    // empty result.
    const kxArray& shape = kxIsScalar(a) ? b : a;
    kxArray result = kxCreateLogicalMatrix(shape.rows(), shape.columns());
    const auto elements = result.writableBytes();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A scalar is read at index 0 every time, so `[1, 2] == 2` gives 0 and 1. NaN equals
        // nothing, so `NaN ~= NaN` gives 1.
        elements[i] = (numberAt(a, kxIsScalar(a) ? 0 : i) == numberAt(b, kxIsScalar(b) ? 0 : i)) == wantEqual;
    }
    return result;
}

kxArray compare(const kxArray& a, const kxArray& b, bool wantEqual) {
    if (omIsKCOS(a) || omIsKCOS(b)) return inCallFcn(wantEqual ? "eq" : "ne", 1, {a, b}).front();
    if (kxIsChar(a) && kxIsChar(b)) return kxCreateLogicalScalar((a.text() == b.text()) == wantEqual);
    for (const kxArray* operand : {&a, &b}) requireNumeric(wantEqual ? "==" : "~=", *operand);
    return compareNumbers(a, b, wantEqual);
}

kxArray negate(const kxArray& operand) {
    requireNumeric("-", operand);
    std::vector<double> values(operand.size());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = -numberAt(operand, i);
    return kxCreateDoubleMatrix(operand.rows(), operand.columns(), std::move(values));
}

}  // namespace

kxArray applyOperator(Operator op, std::span<const kxArray> operands) {
    if (op == Operator::Negate) return negate(operands[0]);
    if (op != Operator::Not) return compare(operands[0], operands[1], op == Operator::Equal);
    requireNumeric("~", operands[0]);
    return compareNumbers(operands[0], kxCreateDoubleScalar(0), true);
}

}  // namespace tessal::command
