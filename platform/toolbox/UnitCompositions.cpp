/*
 * Evaluates composition strings such as `m/s^2` to a Measure: an SI factor and one exponent for
 * each base quantity. A recursive descent runs from `parse` through `product` and `factor` to
 * `measureWord`, and a unit with a composition of its own is evaluated by a nested parser. The
 * parsers of one evaluation share a `SeenUnits` map, which is both the cache and the check for
 * cycles. Malformed text, an unknown unit or a cycle raises an error.
 */
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "toolbox/UnitRegistry.h"
#include "toolbox/UnitTables.h"

namespace QWUnits {
namespace {

namespace messages = Velorin::toolbox;

constexpr std::u16string_view kBlanks = u" \t\n\r";
constexpr std::u16string_view kWordEnds = u" \t\n\r*/^()";
// Open parentheses and nested unit definitions count against the same limit, which bounds the
// recursion.
constexpr int kMaxDepth = 200;
constexpr int kMaxExponent = 1'000'000;
constexpr double kKilogramsInGram = 1e-3;

/// A word taken apart. An unknown word has no unit.
struct Word {
    const UnitPrefix* prefix = nullptr;
    const UnitRepresentation* unit = nullptr;
};

// A whole unit name wins over a prefixed reading, so a registered `min` is not split into `m` and
// `in`. Otherwise the first prefix in registry order that leaves a known unit decides.
Word splitWord(std::u16string_view word) {
    if (const auto unit = units().find(word)) return {nullptr, unit.get()};
    for (const auto& prefix : prefixes().getEntries()) {
        if (!word.starts_with(prefix->getName())) continue;
        if (const auto unit = units().find(word.substr(prefix->getName().size()))) return {prefix.get(), unit.get()};
    }
    return {};
}

std::optional<Measure> measureBaseUnit(std::u16string_view name) {
    Measure measure;
    // The index is at once a row of `kQuantities`, a slot of `exponents` and a `Quantity` value,
    // so the three must keep one order.
    for (std::size_t base = 0; base < measure.exponents.size(); ++base) {
        if (tables::kQuantities[base].typicalUnit != name) continue;
        measure.exponents[base] = 1;
        if (static_cast<Quantity>(base) == Quantity::Mass) measure.siFactor = kKilogramsInGram;
        return measure;
    }
    return std::nullopt;
}

/// The units met in one evaluation. One that is still being evaluated has no measure yet.
using SeenUnits = std::map<std::u16string_view, std::optional<Measure>>;

class CompositionParser {
public:
    CompositionParser(std::u16string_view text, SeenUnits& seen) : text_(text), rest_(text), seen_(seen) {}

    Measure parse(int depth) {
        const Measure measure = product(depth);
        skipBlanks();
        if (!rest_.empty()) failSyntax();
        return measure;
    }

private:
    [[noreturn]] void failSyntax() const {
        qelError("Velorin:Units:InvalidComposition", messages::InvalidComposition(text_));
    }

    void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(kBlanks), rest_.size())); }

    bool take(char16_t symbol) {
        skipBlanks();
        if (!rest_.starts_with(symbol)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::u16string_view takeWord() {
        skipBlanks();
        const auto word = rest_.substr(0, rest_.find_first_of(kWordEnds));
        if (word.empty()) failSyntax();
        rest_.remove_prefix(word.size());
        return word;
    }

    // Works from left to right, so `a/b*c` is `(a/b)*c`. In `m/s^2` the sign -1 and the exponent 2
    // give `s` the power -2.
    Measure product(int depth) {
        if (depth > kMaxDepth) failSyntax();
        Measure result;
        for (int sign = 1; sign != 0; sign = take(u'*') ? 1 : take(u'/') ? -1 : 0) {
            const Measure base = factor(depth);
            multiply(result, base, sign * (take(u'^') ? exponent() : 1));
        }
        return result;
    }

    void multiply(Measure& product, const Measure& base, int power) const {
        // Dividing, rather than multiplying by a reciprocal, keeps `hour/hour` at exactly 1.
        const double size = std::pow(base.siFactor, std::abs(power));
        product.siFactor = power < 0 ? product.siFactor / size : product.siFactor * size;
        for (std::size_t i = 0; i < product.exponents.size(); ++i) {
            // Needs 64 bits: `exponent()` can return up to 10,000,009, and a base exponent can
            // reach 1,000,000.
            const std::int64_t sum = product.exponents[i] + std::int64_t{base.exponents[i]} * power;
            if (std::abs(sum) > kMaxExponent) failSyntax();
            product.exponents[i] = static_cast<int>(sum);
        }
    }

    int exponent() {
        const bool negative = take(u'-');
        if (!negative) take(u'+');
        int value = 0;
        for (const char16_t digit : takeWord()) {
            // The limit is tested before the next digit is added, so `value` is at most 1,000,000
            // when it is multiplied by ten.
            if (digit < u'0' || digit > u'9' || value > kMaxExponent) failSyntax();
            value = value * 10 + (digit - u'0');
        }
        return negative ? -value : value;
    }

    Measure factor(int depth) {
        if (!take(u'(')) return measureWord(takeWord(), depth);
        const Measure inner = product(depth + 1);
        if (!take(u')')) failSyntax();
        return inner;
    }

    Measure measureWord(std::u16string_view word, int depth) {
        if (word == u"1" || word == u"dimensionless") return {};
        // Checked before the lookup, because a definition under test may name itself while that
        // name is not yet registered.
        errorIfBeingEvaluated(word);
        const auto [prefix, unit] = splitWord(word);
        if (!unit) qelError("Velorin:Units:UnknownUnit", messages::UnknownUnit(word, text_));
        Measure measure = measureUnit(*unit, depth);
        // Scales a copy. The cached measure stays without prefix, so `km*m` gets both factors
        // right.
        if (prefix) measure.siFactor *= std::pow(10.0, prefix->getExponent());
        return measure;
    }

    Measure measureUnit(const UnitRepresentation& unit, int depth) {
        if (const auto base = measureBaseUnit(unit.getName())) return *base;
        errorIfBeingEvaluated(unit.getName());
        // A new entry stays empty until the parse below ends, which is how a cycle is noticed.
        // Nested parsers may insert meanwhile; the reference holds, as a `std::map` does not move
        // its elements.
        std::optional<Measure>& known = seen_[unit.getName()];
        if (!known) {
            known = CompositionParser(unit.getCompositionString(), seen_).parse(depth + 1);
            known->siFactor *= unit.getMultiplier();
        }
        return *known;
    }

    void errorIfBeingEvaluated(std::u16string_view name) const {
        const auto found = seen_.find(name);
        if (found != seen_.end() && !found->second)
            qelError("Velorin:Units:CircularUnit", messages::CircularUnit(name));
    }

    std::u16string_view text_;
    std::u16string_view rest_;
    SeenUnits& seen_;
};

}  // namespace

Measure UnitManager::measure(const std::u16string& composition) const {
    SeenUnits seen;
    return CompositionParser(composition, seen).parse(0);
}

// Seeds the name as still being evaluated, so a composition that leads back to it, directly or
// through other units, raises `CircularUnit` even if an older definition is registered.
void errorIfInvalidDefinition(const std::u16string& name, const std::u16string& composition) {
    SeenUnits seen{{name, std::nullopt}};
    CompositionParser(composition, seen).parse(0);
}

bool QuantityStringParser::doesStringContainUnitOrPrefix(const std::u16string& name, const std::u16string& text,
                                                         bool isUnit) {
    for (std::size_t start = text.find_first_not_of(kWordEnds); start != text.npos;) {
        const std::size_t end = text.find_first_of(kWordEnds, start);
        const auto word = std::u16string_view(text).substr(start, end - start);
        const auto [prefix, unit] = splitWord(word);
        // For units, `km` matches `m`, and matches `km` only if that is a unit itself or the word
        // cannot be split. Nothing is evaluated, so malformed text does not raise.
        if (isUnit ? name == (unit ? unit->getName() : word) : prefix && prefix->getName() == name) return true;
        start = text.find_first_not_of(kWordEnds, end);
    }
    return false;
}

}  // namespace QWUnits
