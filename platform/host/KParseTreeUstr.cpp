/*
 * Checks the syntax of expressions and notes their names without building a tree of nodes.
 * `Recogniser` reads the text by recursive descent and records where each name stands and whether
 * something is applied to it. `tryTake` keeps text and spans in a `Parse`, which trees share by
 * counting its holders. Queries and substitutions then work on the spans, which lie in text order
 * without overlapping; a substitution parses again only if a name changes its number of pieces.
 * Names are compared in a form without unneeded brackets, and one table for the whole process says
 * which are functions.
 */
#include "host/KParseTreeUstr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "host/Brackets.h"
#include "host/Errors.h"
#include "host/Text.h"

namespace {

namespace messages {
constexpr const char* kCatalogue = "Tessal:parser";
CATALOGUE_MESSAGE(InvalidExpression,
                  "'{0}' is not a valid expression. Check its operators and parentheses, and put square brackets "
                  "around names that are not identifiers.");
}  // namespace messages

/// Where a name stands in the text. A parse keeps one for each name that it holds, so the flag takes a bit of the
/// length.
struct NameSpan {
    // An offset rather than a view or pointer, so it stays right when the text is moved into its
    // `Parse`.
    std::uint32_t start;
    std::uint32_t length : 31;
    std::uint32_t subsrefed : 1;
};

/// The longest text whose spans fit.
constexpr std::size_t kLongestText = (std::size_t{1} << 31) - 1;

/// Checks the syntax of an expression and notes its names. Only parentheses and braces recurse.
class Recogniser {
public:
    Recogniser(std::u16string_view text, std::vector<NameSpan>& names) : text_(text), names_(names) {}

    bool run() {
        // The length is checked first, because `name` casts positions to 32 bits and stores
        // lengths in 31.
        if (text_.size() > kLongestText || !expression(0)) return false;
        skipBlanks();
        // A valid beginning is not enough: in `a b` the expression ends after `a`, and the
        // leftover `b` makes the whole text invalid.
        return position_ == text_.size();
    }

private:
    // Bounds the use of the stack. The outermost expression has depth 0, so 256 nested levels pass
    // and one more is refused.
    static constexpr int kMaxDepth = 256;

    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    /// Unrolled for each literal set, as the model library checks every expression that it is given.
    template <std::size_t N>
    static bool isOneOf(char16_t c, const char16_t (&set)[N]) {
        // The literal's closing zero is left out. Otherwise the zero that `peek` gives past the
        // end would belong to every set.
        return std::any_of(set, set + N - 1, [c](char16_t member) { return member == c; });
    }

    char16_t peek(std::size_t ahead = 0) const {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : u'\0';
    }

    void skipBlanks() {
        while (peek() == u' ' || (peek() >= u'\t' && peek() <= u'\r')) ++position_;
    }

    // Skips blanks even if the symbol is not there, and `suffixes` relies on that when it looks at
    // the next characters.
    bool take(char16_t symbol) {
        skipBlanks();
        if (peek() != symbol) return false;
        ++position_;
        return true;
    }

    // Precedence does not matter for a check, so an expression is simply operands with operators
    // between them.
    bool expression(int depth) {
        if (depth > kMaxDepth) return false;
        do {
            if (!operand(depth)) return false;
        } while (binaryOperator());
        return true;
    }

    bool binaryOperator() {
        skipBlanks();
        const char16_t first = peek();
        const char16_t second = peek(1);
        // Pairs are tried before single symbols. In `a<=b`, taking `<` alone would leave `=`,
        // which starts no operand. The pairs are `.*`, `./`, `.^`, `<=`, `>=`, `==`, `~=`, `&&`
        // and `||`.
        const bool isPair = (first == u'.' && isOneOf(second, u"*/^")) || (second == u'=' && isOneOf(first, u"<>=~")) ||
                            (first == second && isOneOf(first, u"&|"));
        if (!isPair && !isOneOf(first, u"+-*/^<>&|")) return false;
        position_ += isPair ? 2 : 1;
        return true;
    }

    bool operand(int depth) {
        // Signs are taken in a loop, so a long run such as `---a` uses no depth. They are allowed
        // before any operand, which makes `a^-1` valid.
        for (skipBlanks(); isOneOf(peek(), u"-+~"); skipBlanks()) ++position_;
        if (take(u'(')) return expression(depth + 1) && take(u')');
        return number() || (name() && suffixes(depth));
    }

    bool number() {
        if (!isDigit(peek()) && !(peek() == u'.' && isDigit(peek(1)))) return false;
        skipDigits();
        if (peek() == u'.') {
            // The point goes to the number even in `2.*a`; what remains is `*a`, which is just as
            // valid, so the verdict is the same.
            ++position_;
            skipDigits();
        }
        const std::size_t exponentStart = isOneOf(peek(1), u"+-") ? 2 : 1;
        // The letter counts as an exponent only with a digit behind it, after an optional sign. In
        // `2e+` nothing is consumed, and the text fails later at the `e`.
        if (isOneOf(peek(), u"eE") && isDigit(peek(exponentStart))) {
            position_ += exponentStart;
            skipDigits();
        }
        return true;
    }

    void skipDigits() {
        while (isDigit(peek())) ++position_;
    }

    bool name() {
        const std::size_t start = position_;
        if (!piece()) return false;
        if (peek() == u'.') {
            ++position_;
            // Without a second piece the point is given back, since it may begin an operator, as
            // in `a.*b`. A failed `piece` does not move the position, so one step back is enough.
            if (!piece()) --position_;
        }
        // A name is noted before its arguments are read, so `f(x)` gives `f`, then `x`. This keeps
        // the spans in text order, which the substitutions need.
        names_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(position_ - start), 0});
        return true;
    }

    bool piece() {
        if (peek() != u'[') return identifier();
        // Looks for either bracket, so a nested `[` is found before the closing one and refused.
        // `[]` without content is refused too.
        const std::size_t close = text_.find_first_of(u"[]", position_ + 1);
        if (close == text_.npos || text_[close] != u']' || close == position_ + 1) return false;
        position_ = close + 1;
        return true;
    }

    bool identifier() {
        if (!kxIsIdentifierStart(peek())) return false;
        while (kxIsIdentifierPart(peek())) ++position_;
        return true;
    }

    bool suffixes(int depth) {
        // An index, not a reference: names inside the arguments are added to the same vector and
        // may move its elements.
        const std::size_t owner = names_.size() - 1;
        while (true) {
            if (take(u'(')) {
                // Parentheses may be empty, as in `f()`, but braces need at least one argument.
                if (!take(u')') && !arguments(depth, u')')) return false;
            } else if (take(u'{')) {
                if (!arguments(depth, u'}')) return false;
            } else if (!isOneOf(peek(1), u"*/^") && take(u'.')) {
                skipBlanks();
                if (!identifier()) return false;
            } else {
                return true;
            }
            // Set for parentheses, braces and a further field. In `a.b.c` the name is `a.b`, and
            // `.c` marks it; `a.b` alone stays unmarked.
            names_[owner].subsrefed = 1;
        }
    }

    bool arguments(int depth, char16_t closer) {
        do {
            if (!expression(depth + 1)) return false;
        } while (take(u','));
        return take(closer);
    }

    std::u16string_view text_;
    std::vector<NameSpan>& names_;
    std::size_t position_ = 0;
};

/// The form in which two spellings of one name are equal.
std::u16string comparable(std::u16string_view name) {
    std::u16string result(name);
    kxRemoveUnneededBrackets(result);
    return result;
}

/// The functions that the host knows from its start.
constexpr std::array kUsualFunctions = {
    u"abs",   u"acos",   u"acosh", u"acot",  u"acoth",  u"acsc",   u"acsch",     u"all",      u"and",      u"any",
    u"asec",  u"asech",  u"asin",  u"asinh", u"atan",   u"atan2",  u"atanh",     u"ceil",     u"cos",      u"cosh",
    u"cot",   u"coth",   u"csc",   u"csch",  u"cummax", u"cummin", u"cumprod",   u"cumsum",   u"cumtrapz", u"diff",
    u"eps",   u"eq",     u"erf",   u"erfc",  u"exp",    u"expm1",  u"factorial", u"false",    u"fix",      u"floor",
    u"gamma", u"ge",     u"gt",    u"hypot", u"Inf",    u"inf",    u"interp1",   u"isfinite", u"isinf",    u"isnan",
    u"le",    u"length", u"log",   u"log10", u"log1p",  u"log2",   u"lt",        u"max",      u"mean",     u"median",
    u"min",   u"minus",  u"mod",   u"NaN",   u"nan",    u"ne",     u"not",       u"nthroot",  u"numel",    u"or",
    u"pi",    u"plus",   u"power", u"prod",  u"rand",   u"randn",  u"rem",       u"round",    u"sec",      u"sech",
    u"sign",  u"sin",    u"sinh",  u"sqrt",  u"std",    u"sum",    u"tan",       u"tanh",     u"times",    u"trapz",
    u"true",  u"xor"};

/// Those of them that give a value without arguments; a bare name of any other calls nothing.
constexpr std::array kValuesAlone = {u"eps", u"false", u"Inf",  u"inf",   u"NaN",
                                     u"nan", u"pi",    u"rand", u"randn", u"true"};

// Created on first use, so it is ready even for code that runs during static initialisation. The
// transparent comparison lets views be looked up without building a string.
std::set<std::u16string, std::less<>>& knownFunctions() {
    static std::set<std::u16string, std::less<>> functions(kUsualFunctions.begin(), kUsualFunctions.end());
    return functions;
}

}  // namespace

/// The text, and its names in one block with it: a block of its own would take as much again as the names.
struct KParseTreeUstr::Parse {
    mutable std::uint32_t holders = 0;
    std::uint32_t count;
    std::u16string text;

    /// The parse of `text`, which `Recogniser` found to have these names.
    static const Parse* make(std::u16string text, std::span<const NameSpan> names) {
        // The first span starts right where the `Parse` ends, so the size of the `Parse` must be a
        // multiple of the span's alignment.
        static_assert(sizeof(Parse) % alignof(NameSpan) == 0, "the names follow the parse");
        void* block = ::operator new(sizeof(Parse) + names.size_bytes());
        // The count of holders starts at zero; the pointer that takes the result adds the first.
        auto* parse = ::new (block) Parse{0, static_cast<std::uint32_t>(names.size()), std::move(text)};
        std::ranges::uninitialized_copy(names, std::span(parse->first(), names.size()));
        return parse;
    }

    std::span<const NameSpan> names() const { return {first(), count}; }

    std::u16string_view spelling(const NameSpan& name) const {
        return std::u16string_view(text).substr(name.start, name.length);
    }

private:
    NameSpan* first() const { return reinterpret_cast<NameSpan*>(const_cast<Parse*>(this) + 1); }
};

void intrusive_ptr_add_ref(const KParseTreeUstr::Parse* parse) noexcept { ++parse->holders; }

void intrusive_ptr_release(const KParseTreeUstr::Parse* parse) noexcept {
    if (--parse->holders > 0) return;
    // The object was built by placement in a raw block, so it is destroyed by hand and the block
    // freed separately. The spans need no destruction.
    parse->~Parse();
    ::operator delete(const_cast<KParseTreeUstr::Parse*>(parse));
}

void KParseTreeUstr::init(std::u16string text) {
    if (!tryInit(text)) kxErrMsgId("Tessal:parser:InvalidExpression", messages::InvalidExpression(text));
}

bool KParseTreeUstr::tryInit(std::u16string text) { return tryTake(text); }

// Moves from `text` only on success; after a failure the caller still has it, and this tree is
// left without a parse. The static vector is shared between calls, so they must not run at the
// same time.
bool KParseTreeUstr::tryTake(std::u16string& text) {
    // The names are noted where the last parse noted its own, and the parse, which may be kept for long, takes a
    // copy of their own length.
    static std::vector<NameSpan> names;
    names.clear();
    parse_ = Recogniser(text, names).run() ? Parse::make(std::move(text), names) : nullptr;
    return hasRoot();
}

const std::u16string& KParseTreeUstr::text() const {
    static const std::u16string none;
    return parse_ ? parse_->text : none;
}

// True if the text is one name with nothing but blanks around it. `a.b` qualifies, while `-a` and
// `a(1)` have one name but other characters too. The blanks must match those that `skipBlanks`
// accepts.
bool KParseTreeUstr::isIdentifier() const {
    if (!parse_ || parse_->names().size() != 1) return false;
    constexpr auto kBlanks = u" \t\n\v\f\r";
    const NameSpan& name = parse_->names().front();
    return parse_->text.find_first_not_of(kBlanks) == name.start &&
           parse_->text.find_last_not_of(kBlanks) == name.start + name.length - 1;
}

void KParseTreeUstr::parseJXExpression(std::vector<std::u16string>& tokens) const {
    if (!parse_) return;
    for (const NameSpan& name : parse_->names()) tokens.emplace_back(parse_->spelling(name));
}

std::size_t KParseTreeUstr::nameCount() const { return parse_ ? parse_->names().size() : 0; }

// Needs a parse and an index below `nameCount`. The view leads into the parse's text, so it lasts
// only as long as some tree holds that parse.
std::u16string_view KParseTreeUstr::name(std::size_t i) const { return parse_->spelling(parse_->names()[i]); }

void KParseTreeUstr::parseJXExpression(std::vector<std::u16string>& tokens,
                                       const std::function<bool(const std::u16string&)>& isSymbol) const {
    if (!parse_) return;
    for (const NameSpan& name : parse_->names()) {
        std::u16string token(parse_->spelling(name));
        // `isSymbol` is asked only about names of known functions; other names are kept without
        // asking.
        if (!isStrTessalFcn(token) || isSymbol(token)) tokens.push_back(std::move(token));
    }
}

// Each original name is replaced at most once and the result is not searched again, so names can
// be swapped: `a+b` with a to b and b to a gives `b+a`.
std::u16string KParseTreeUstr::traverseSubstitute(const std::map<std::u16string, std::u16string>& replacements) const {
    if (!parse_) return {};
    std::map<std::u16string, const std::u16string*> byName;
    // If two keys are spellings of one name, the first in the map's order wins, as it does in
    // `substituted`.
    for (const auto& [name, replacement] : replacements) byName.emplace(comparable(name), &replacement);

    std::u16string result;
    std::size_t copied = 0;
    for (const NameSpan& name : parse_->names()) {
        const auto found = byName.find(comparable(parse_->spelling(name)));
        // `copied` stays put here, so the unchanged name is copied along with the text before the
        // next replacement or at the end.
        if (found == byName.end()) continue;
        result.append(parse_->text, copied, name.start - copied).append(*found->second);
        copied = name.start + name.length;
    }
    result.append(parse_->text, copied);
    return result;
}

namespace {

/// How many pieces a name has: `c.[s t]` has two.
std::size_t countPieces(std::u16string_view name) {
    std::size_t pieces = 1;
    bool bracketed = false;
    for (char16_t c : name) {
        if (c == u'[' || c == u']') bracketed = c == u'[';
        // A point inside brackets is part of a piece, so `c.[s.t]` has two pieces, not three.
        pieces += !bracketed && c == u'.';
    }
    return pieces;
}

/// A rename replaces a name or two, which are compared in turn; most names have no brackets to remove.
bool same(std::u16string_view name, std::u16string_view other) {
    const bool plain = name.find(u'[') == name.npos && other.find(u'[') == other.npos;
    return plain ? name == other : comparable(name) == comparable(other);
}

}  // namespace

bool KParseTreeUstr::substitutesReversibly(const std::map<std::u16string, std::u16string>& replacements) const {
    if (!parse_) return false;
    for (NameSpan name : parse_->names()) {
        const std::u16string_view spelling = parse_->spelling(name);
        for (const auto& [from, to] : replacements) {
            // A name that is already in use as a replacement could not be told apart later: with a
            // to x, `a+x` becomes `x+x`, and going back would give `a+a`.
            if (same(to, spelling)) return false;
            // Going back writes the map's spelling, so a name spelled differently in the text
            // would not be restored. A change in the number of pieces can shift where names begin
            // and end.
            if (same(from, spelling) && (spelling != from || countPieces(from) != countPieces(to))) return false;
        }
    }
    return true;
}

// Gives the tree of the replaced text, normally by shifting the spans. A replacement with the same
// number of pieces is entered as a name without being checked, so the caller must supply valid
// names.
KParseTreeUstr KParseTreeUstr::substituted(const std::map<std::u16string, std::u16string>& replacements) const {
    if (!parse_) return {};
    std::u16string text;
    std::vector<NameSpan> names;
    names.reserve(parse_->count);
    std::size_t copied = 0;
    for (NameSpan name : parse_->names()) {
        const std::u16string_view spelling = parse_->spelling(name);
        const auto found =
            std::ranges::find_if(replacements, [&](const auto& entry) { return same(entry.first, spelling); });
        if (found == replacements.end()) {
            // The gap since `copied` has not been appended yet, but will follow the present end of
            // `text`. For `a+b` with a to xy, `b` at 2 moves to 2 - 1 + 2 = 3, its place in
            // `xy+b`.
            name.start = static_cast<std::uint32_t>(name.start - copied + text.size());
        } else {
            const std::u16string& replacement = found->second;
            // Another number of pieces may join the name to what follows it, or part it.
            if (countPieces(replacement) != countPieces(spelling)) {
                // In `a.b.c` with a.b to x, the result `x.c` is a single name without a suffix,
                // which the old spans cannot express. If the new text is not valid, the returned
                // tree has no parse.
                KParseTreeUstr reparsed;
                reparsed.tryInit(traverseSubstitute(replacements));
                return reparsed;
            }
            text.append(parse_->text, copied, name.start - copied);
            copied = name.start + name.length;
            name.start = static_cast<std::uint32_t>(text.size());
            name.length = static_cast<std::uint32_t>(replacement.size());
            text.append(replacement);
        }
        names.push_back(name);
    }
    text.append(parse_->text, copied);
    KParseTreeUstr tree;
    tree.parse_ = Parse::make(std::move(text), names);
    return tree;
}

bool KParseTreeUstr::hasSubsrefedNames() const {
    return parse_ && std::ranges::any_of(parse_->names(), [](const NameSpan& name) { return name.subsrefed == 1; });
}

void KParseTreeUstr::fillSetWithSubsrefedComponentNames(const std::set<std::u16string>& names,
                                                        std::set<std::u16string>& used) const {
    if (!parse_) return;
    // Both sides are compared in normalised form, but `used` receives the caller's spelling. It is
    // added to, not cleared first.
    std::set<std::u16string> subsrefed;
    for (const NameSpan& name : parse_->names()) {
        if (name.subsrefed) subsrefed.insert(comparable(parse_->spelling(name)));
    }
    if (subsrefed.empty()) return;
    for (const std::u16string& name : names) {
        if (subsrefed.contains(comparable(name))) used.insert(name);
    }
}

// A usual function such as `sin` counts only with something applied to it, while `pi` counts when
// bare. So does a function added through `setTessalFcn` that is not among the usual ones.
bool KParseTreeUstr::callsFunction(std::u16string_view function) const {
    if (!parse_ || !isStrTessalFcn(function)) return false;
    // A function of the user's own may give a value without arguments as well.
    const bool needsArguments =
        std::ranges::count(kUsualFunctions, function) > 0 && std::ranges::count(kValuesAlone, function) == 0;
    return std::ranges::any_of(parse_->names(), [&](const NameSpan& name) {
        return (name.subsrefed || !needsArguments) && same(parse_->spelling(name), function);
    });
}

bool KParseTreeUstr::isStrTessalFcn(std::u16string_view name) { return knownFunctions().contains(name); }

// Changes the table for the whole process, so trees parsed earlier also answer differently from
// then on. Usual functions can be removed as well.
void KParseTreeUstr::setTessalFcn(std::u16string name, bool known) {
    if (known) {
        knownFunctions().insert(std::move(name));
    } else {
        knownFunctions().erase(name);
    }
}
