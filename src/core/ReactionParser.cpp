// Reading the equations and the names that users write, such as `2 A + cell.B <-> [my species]`; no model is needed.

#include "core/ReactionParser.h"

#include <charconv>
#include <utility>

#include "host/Text.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

// Number, Qualifier and Name have a text, which waits in the lexer for `takeText`. No reader
// accepts Bad, so it fails the whole parse.
enum class Token { Arrow, ReversibleArrow, Plus, Number, OpenBracket, Qualifier, Name, End, Bad };

// Stands for the place just past the input, so that a name or number there is finished like any
// other. A real null character in the text is refused in `next`, which keeps the two apart.
constexpr char16_t kEnd = u'\0';

bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

/// Almost any character may be part of a name, so operators and numbers count as such only where blanks
/// set them apart: `A+B`, `A->B` and `2A` are names.
class Lexer {
public:
    explicit Lexer(std::u16string_view input) : input_(input) {}

    // Feeds characters to `read` until one completes a token. The end is read once as kEnd, which
    // yields a token in every state, so the loop stops; position_ is then one past the size and
    // later calls answer End. An empty text, or one that breaks off as `A ->` does, gives Bad
    // first.
    Token next() {
        if (position_ > input_.size()) return Token::End;
        while (true) {
            if (state_ == State::Name) takeRestOfName();
            const char16_t c = position_ < input_.size() ? input_[position_] : kEnd;
            if (c == kEnd && position_ < input_.size()) return Token::Bad;
            ++position_;
            if (const Step token = read(c)) return *token;
        }
    }

    /// The text of the last name, qualifier or number.
    std::u16string takeText() { return trimmed(std::exchange(text_, {})); }

private:
    // In `2 A + cell.B` the blank after Integer gives Number; Name and BlankInName follow until
    // `+` gives Name; the blank after AfterPlus gives Plus; the dot after Name gives Qualifier;
    // AfterQualifier leads to Name, which the end completes.
    enum class State {
        BetweenTokens,
        AfterLess,
        AfterLessMinus,
        AfterMinus,
        AfterPlus,
        Integer,
        ExponentLetter,
        ExponentSign,
        ExponentDigits,
        Fraction,
        Name,
        BlankInName,
        InBrackets,
        AfterBrackets,
        AfterQualifier
    };

    /// The token that a character completes, if any.
    using Step = std::optional<Token>;

    Step skip(State next) {
        state_ = next;
        return std::nullopt;
    }

    Step append(char16_t c, State next) {
        // Refuses a bracket inside a name, and also an end that comes before the closing bracket.
        if (c == kEnd || c == '[' || c == ']') return Token::Bad;
        text_ += c;
        return skip(next);
    }

    Step emit(Token token, State next = State::BetweenTokens) {
        state_ = next;
        return token;
    }

    /// What looked like an operator begins a name after all.
    Step beginName(char16_t first, char16_t second) {
        text_ += first;
        return append(second, State::Name);
    }

    static std::optional<State> operatorState(char16_t c) {
        if (c == '-') return State::AfterMinus;
        if (c == '<') return State::AfterLess;
        if (c == '+') return State::AfterPlus;
        return std::nullopt;
    }

    Step read(char16_t c) {
        switch (state_) {
        case State::BetweenTokens: return readFirst(c);
        case State::AfterLess: return c == '-' ? skip(State::AfterLessMinus) : beginName('<', c);
        // After `<-` there is no way back to a name: anything but `>` is refused, while a lone
        // `<`, `-` or `+` can still begin one.
        case State::AfterLessMinus: return emit(c == '>' ? Token::ReversibleArrow : Token::Bad);
        case State::AfterMinus: return c == '>' ? emit(Token::Arrow) : beginName('-', c);
        case State::AfterPlus: return c == ' ' ? emit(Token::Plus) : beginName('+', c);
        case State::Integer:
            if (c == '.') return append(c, State::Fraction);
            if (c == 'e' || c == 'E') return append(c, State::ExponentLetter);
            return readDigits(c);
        case State::ExponentLetter:
            if (c == '+' || c == '-') return append(c, State::ExponentSign);
            return c == ' ' ? emit(Token::Name) : readExponentStart(c);
        case State::ExponentSign: return readExponentStart(c);
        case State::ExponentDigits:
        case State::Fraction: return readDigits(c);
        case State::Name: return endsWord(c) ? readWordEnd(c) : append(c, State::Name);
        case State::BlankInName:
            // Blanks belong to a name until an operator character shows that it was over: in `my
            // species + B` the first blank stays and `takeText` trims the second. The `+` is used
            // up by then, so the lexer goes on in AfterPlus.
            if (const auto next = operatorState(c)) return emit(Token::Name, *next);
            return c == ' ' || c == kEnd ? readWordEnd(c) : append(c, State::Name);
        case State::InBrackets: return c == ']' ? skip(State::AfterBrackets) : append(c, State::InBrackets);
        case State::AfterBrackets: return endsWord(c) ? readWordEnd(c) : Token::Bad;
        // The name must follow the dot directly, so `cell. B` is refused. A bracket gives no
        // OpenBracket token here, which is why `readName` looks for one only before the qualifier.
        case State::AfterQualifier:
            if (endsWord(c) || operatorState(c)) return Token::Bad;
            return c == '[' ? skip(State::InBrackets) : append(c, State::Name);
        }
        return Token::Bad;
    }

    Step readFirst(char16_t c) {
        if (const auto next = operatorState(c)) return skip(*next);
        if (c == ' ') return std::nullopt;
        if (c == '[') return emit(Token::OpenBracket, State::InBrackets);
        if (c == '.') return append(c, State::Fraction);
        return append(c, isDigit(c) ? State::Integer : State::Name);
    }

    Step readDigits(char16_t c) {
        if (c == ' ' || c == kEnd) return emit(Token::Number);
        // Another character turns the number so far into a name: `2A` keeps its `2` in text_ and
        // goes on as Name.
        return append(c, isDigit(c) ? state_ : State::Name);
    }

    Step readExponentStart(char16_t c) {
        if (c == kEnd) return emit(Token::Name);
        return append(c, isDigit(c) ? State::ExponentDigits : State::Name);
    }

    static bool endsWord(char16_t c) { return c == ' ' || c == '.' || c == kEnd; }

    /// Takes the characters that a name goes on with as `read` would, one by one, but in one piece: names are
    /// most of an equation's text. It stops where `read` would decide anything else.
    void takeRestOfName() {
        std::size_t end = position_;
        while (end < input_.size() && !endsWord(input_[end]) && input_[end] != '[' && input_[end] != ']') ++end;
        text_.append(input_.substr(position_, end - position_));
        position_ = end;
    }

    Step readWordEnd(char16_t c) {
        if (c == '.') return emit(Token::Qualifier, State::AfterQualifier);
        return c == ' ' ? append(c, State::BlankInName) : emit(Token::Name);
    }

    std::u16string_view input_;
    std::size_t position_ = 0;
    State state_ = State::BetweenTokens;
    std::u16string text_;
};

/// Each `read...` answers whether the text at this point fits.
class Parser {
public:
    // Reads one token ahead, so token_ is the first that nobody has accepted yet.
    explicit Parser(std::u16string_view text) : lexer_(text) { advance(); }

    bool atEnd() const { return token_ == Token::End; }

    bool readReaction(ParsedReaction& reaction) {
        if (!readSide(reaction.reactants)) return false;
        reaction.reversible = accept(Token::ReversibleArrow);
        return (reaction.reversible || accept(Token::Arrow)) && readSide(reaction.products);
    }

    bool readTerm(ReactionToken& term) {
        if (token_ == Token::Number && !readCoefficient(term.coefficient)) return false;
        return readName(term);
    }

    // A number is kept as text and is the whole name, so `2 A` leaves `A` unread and fails in
    // `parseWhole`.
    bool readNameOrNumber(ReactionToken& term) { return readText(Token::Number, term.name) || readName(term); }

private:
    void advance() { token_ = lexer_.next(); }

    bool accept(Token expected) {
        if (token_ != expected) return false;
        advance();
        return true;
    }

    bool readText(Token expected, std::u16string& text) {
        // Taken before `accept` advances, since the lexer appends the next token's text to the
        // same string.
        if (token_ == expected) text = lexer_.takeText();
        return accept(expected);
    }

    bool readSide(ReactionTokens& terms) {
        do {
            // The term is added before it is read, so a failure leaves an unfinished one behind;
            // `parseWhole` then drops the whole result.
            if (!readTerm(terms.emplace_back())) return false;
        } while (accept(Token::Plus));
        return true;
    }

    bool readCoefficient(double& value) {
        const std::string digits = fl::i18n::to_string(lexer_.takeText());
        advance();
        // The lexer passes a lone `.` as a number, which from_chars refuses, as it does `1e999`
        // for its range. Zero is refused too.
        return std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc() && value > 0;
    }

    // Takes one qualifier at most: in `a.b.c` the second stands where a Name is required. An empty
    // one, as in `[].B`, doesn't fit either.
    bool readName(ReactionToken& term) {
        accept(Token::OpenBracket);
        if (readText(Token::Qualifier, term.compartment) && term.compartment.empty()) return false;
        return readText(Token::Name, term.name);
    }

    Lexer lexer_;
    Token token_ = Token::End;
};

template <class Result>
std::optional<Result> parseWhole(std::u16string_view text, bool (Parser::*read)(Result&)) {
    Parser parser(text);
    // Read in place and returned as it is, since an equation's terms lie in the result itself.
    std::optional<Result> result(std::in_place);
    // The text must be used up: `A + B` read as a single term stops at the Plus and gives no
    // result.
    if (!(parser.*read)(*result) || !parser.atEnd()) result.reset();
    return result;
}

// A valid identifier comes back as it is, without a parse; text that doesn't fit gives the empty
// string.
std::u16string canonicalName(std::u16string_view name, bool (Parser::*read)(ReactionToken&)) {
    if (kxIsValidIdentifier(name)) return std::u16string(name);
    const auto token = parseWhole(name, read);
    return token ? getCanonicalName(*token) : std::u16string();
}

}  // namespace

std::optional<ParsedReaction> ReactionParser::parse(std::u16string_view text) {
    return parseWhole(text, &Parser::readReaction);
}

std::optional<ReactionToken> ReactionParser::parseSpeciesName(std::u16string_view text) {
    return parseWhole(text, &Parser::readTerm);
}

std::optional<ReactionToken> ReactionParser::parseParameterName(std::u16string_view text) {
    return parseWhole(text, &Parser::readNameOrNumber);
}

// The lexer has dropped the brackets, so each part is judged anew: `cell` and `my species` give
// `cell.[my species]`.
std::u16string getCanonicalName(const ReactionToken& token) {
    std::u16string name = bracketNameIfNotValidIdentifier(token.name);
    return token.compartment.empty() ? name : bracketNameIfNotValidIdentifier(token.compartment) + u'.' + name;
}

// A coefficient is checked but not given back: `2 A` gives `A`.
std::u16string getCanonicalSpeciesName(std::u16string_view name) { return canonicalName(name, &Parser::readTerm); }

std::u16string getCanonicalParameterName(std::u16string_view name) {
    return canonicalName(name, &Parser::readNameOrNumber);
}

void bracketNames(std::vector<std::u16string>& names) {
    for (std::u16string& name : names) name = bracketNameIfNotValidIdentifier(name);
}

}  // namespace qelcos
