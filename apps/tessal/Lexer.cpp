#include "tessal/Lexer.h"

#include <array>
#include <cstdint>
#include <utility>

#include "host/Text.h"

namespace tessal::command {
namespace {

// Each class of characters is a type of its own, so that the scans below are inlined for each.
constexpr auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
constexpr auto kNameParts = [] {
    std::array<bool, 256> isPart{};
    for (char32_t c = 0; c < isPart.size(); ++c) isPart[c] = kxIsIdentifierPart(c);
    return isPart;
}();
constexpr auto isNamePart = [](char c) { return kNameParts[static_cast<unsigned char>(c)]; };
constexpr auto isUtf8Continuation = [](char c) { return (c & 0xC0) == 0x80; };

/// What the first character of a token says about it, read from one table.
enum class Lead : std::uint8_t { Other, Blank, Letter, Digit, Dot, Quote, Percent, Comparison };

constexpr auto kLeads = [] {
    std::array<Lead, 256> leads{};
    for (char32_t c = 0; c < leads.size(); ++c) {
        if (kxIsIdentifierStart(c)) leads[c] = Lead::Letter;
        if (c >= '0' && c <= '9') leads[c] = Lead::Digit;
    }
    leads[' '] = leads['\t'] = leads['\r'] = Lead::Blank;
    leads['.'] = Lead::Dot;
    leads['\''] = Lead::Quote;
    leads['%'] = Lead::Percent;
    leads['='] = leads['~'] = Lead::Comparison;
    return leads;
}();

Lead leadOf(char c) { return kLeads[static_cast<unsigned char>(c)]; }

char charAt(std::string_view text, std::size_t position) { return position < text.size() ? text[position] : '\0'; }

template <class Predicate>
std::size_t skipWhile(std::string_view text, std::size_t position, Predicate accepts) {
    while (position < text.size() && accepts(text[position])) ++position;
    return position;
}

std::size_t numberLength(std::string_view text) {
    std::size_t end = skipWhile(text, 0, isDigit);
    if (charAt(text, end) == '.') end = skipWhile(text, end + 1, isDigit);
    if (charAt(text, end) != 'e' && charAt(text, end) != 'E') return end;
    std::size_t exponent = end + 1;
    if (charAt(text, exponent) == '+' || charAt(text, exponent) == '-') ++exponent;
    return isDigit(charAt(text, exponent)) ? skipWhile(text, exponent, isDigit) : end;
}

std::pair<TokenKind, std::size_t> scanText(std::string_view text) {
    for (auto quote = text.find('\'', 1); quote != text.npos; quote = text.find('\'', quote + 2)) {
        if (charAt(text, quote + 1) != '\'') return {TokenKind::Text, quote + 1};
    }
    return {TokenKind::UnclosedText, text.size()};
}

/// The kind and length of the token at the front of `text`, which does not begin with a blank.
std::pair<TokenKind, std::size_t> scan(std::string_view text) {
    if (text.empty()) return {TokenKind::End, 0};
    switch (leadOf(text[0])) {
    case Lead::Percent: return {TokenKind::End, 0};
    case Lead::Letter: return {TokenKind::Name, skipWhile(text, 1, isNamePart)};
    case Lead::Digit: return {TokenKind::Number, numberLength(text)};
    case Lead::Dot:
        if (isDigit(charAt(text, 1))) return {TokenKind::Number, numberLength(text)};
        break;
    case Lead::Quote: return scanText(text);
    case Lead::Comparison:
        if (charAt(text, 1) == '=') return {TokenKind::Symbol, 2};
        break;
    default: break;
    }
    return {TokenKind::Symbol, skipWhile(text, 1, isUtf8Continuation)};
}

}  // namespace

Token takeToken(std::string_view& line) {
    std::size_t blanks = 0;
    while (blanks < line.size() && leadOf(line[blanks]) == Lead::Blank) ++blanks;
    line.remove_prefix(blanks);
    const auto [kind, length] = scan(line);
    const Token token{kind, line.substr(0, length), blanks > 0};
    line.remove_prefix(length);
    return token;
}

StatementText takeStatement(std::string_view& line) {
    // Character by character, as no name, number or other symbol holds a quote, a `%`, a bracket or a `;`:
    // the statement is lexed once, by the parser. Only inside these brackets does a `;` separate rows.
    static constexpr auto kMatters = [] {
        std::array<bool, 256> matters{};
        for (const char c : std::string_view("%'[{]};")) matters[static_cast<unsigned char>(c)] = true;
        return matters;
    }();
    std::size_t openArrays = 0;
    for (std::size_t position = 0; position < line.size(); ++position) {
        const char c = line[position];
        if (!kMatters[static_cast<unsigned char>(c)]) continue;
        if (c == '%') break;
        if (c == '\'') position += scanText(line.substr(position)).second - 1;
        if (c == '[' || c == '{') ++openArrays;
        if ((c == ']' || c == '}') && openArrays > 0) --openArrays;
        if (c == ';' && openArrays == 0) {
            const StatementText statement{line.substr(0, position), true};
            line.remove_prefix(position + 1);
            return statement;
        }
    }
    const StatementText statement{line, false};
    line = {};
    return statement;
}

}  // namespace tessal::command
