/*
 * Converts between UTF-8 and UTF-16, checks UTF-8, ignores ASCII case, and tests identifiers and
 * nearly equal doubles. Both conversions share `transcode`, which widens or narrows all-ASCII text
 * unit by unit and otherwise decodes one character at a time. Ill-formed input never stops a
 * conversion, since `decode` moves on by at least one unit.
 */
#include "host/Text.h"

#include <algorithm>
#include <array>
#include <boost/locale/utf.hpp>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

namespace utf = boost::locale::utf;

constexpr utf::code_point kReplacementCharacter = 0xFFFD;

/// Advances past one character, or past one unit when no character begins there.
template <class Iterator>
utf::code_point decode(Iterator& position, Iterator end) {
    const Iterator start = position;
    const utf::code_point character = utf::utf_traits<std::iter_value_t<Iterator>>::decode(position, end);
    if (character != utf::illegal && character != utf::incomplete) return character;
    // The decoder may have read several units before it failed. Going back to the second one keeps
    // what follows: the bytes E2 41 give one illegal character and then 'A', which would otherwise
    // be lost.
    position = start + 1;
    return utf::illegal;
}

/// The length of the ASCII text at the start of `text`. Most texts are all ASCII, which needs no decoding, so
/// bytes are tested eight at a time.
std::size_t asciiPrefix(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t length = 0;
    for (std::uint64_t word = 0; length + sizeof word <= text.size(); length += sizeof word) {
        std::memcpy(&word, text.data() + length, sizeof word);
        // The loop below finds the exact byte. With ten bytes and the first high one at index 9,
        // one word passes, the length is 8, and the byte loop stops at 9.
        if (word & kHighBits) break;
    }
    while (length < text.size() && static_cast<unsigned char>(text[length]) < 0x80) ++length;
    return length;
}

std::size_t asciiPrefix(std::u16string_view text) {
    return static_cast<std::size_t>(std::ranges::find_if(text, [](char16_t unit) { return unit >= 0x80; }) -
                                    text.begin());
}

template <class To, class From>
std::basic_string<To> transcode(std::basic_string_view<From> text) {
    if (asciiPrefix(text) == text.size()) return {text.begin(), text.end()};
    std::basic_string<To> result;
    // Only a first guess: one UTF-16 unit can take three bytes of UTF-8.
    result.reserve(text.size());
    for (auto position = text.begin(); position != text.end();) {
        const utf::code_point character = decode(position, text.end());
        utf::utf_traits<To>::encode(character == utf::illegal ? kReplacementCharacter : character,
                                    std::back_inserter(result));
    }
    return result;
}

constexpr auto lowerCase = []<class Char>(Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
};

}  // namespace

namespace fl::i18n {

std::u16string to_ustring(std::string_view text) { return transcode<char16_t>(text); }

std::string to_string(std::u16string_view text) { return transcode<char>(text); }

bool isValidUtf8(std::string_view text) {
    // The prefix cannot end inside a character, as every byte of a multi-byte one has its high bit
    // set.
    auto position = text.begin() + static_cast<std::ptrdiff_t>(asciiPrefix(text));
    while (position != text.end()) {
        if (decode(position, text.end()) == utf::illegal) return false;
    }
    return true;
}

std::u16string toLower(std::u16string_view text) {
    std::u16string result(text);
    std::ranges::transform(result, result.begin(), lowerCase);
    return result;
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, lowerCase, lowerCase);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lowerCase, lowerCase);
}

}  // namespace fl::i18n

bool kxIsValidIdentifier(std::u16string_view text) {
    // The model library asks this of every name that it files or looks up, so it reads a table.
    static constexpr auto kIsPart = [] {
        std::array<bool, 128> isPart{};
        for (char32_t c = 0; c < isPart.size(); ++c) isPart[c] = kxIsIdentifierPart(c);
        return isPart;
    }();
    if (text.empty() || !kxIsIdentifierStart(text.front())) return false;
    for (const char16_t c : text) {
        // The range test must come first, since a unit can be far beyond the table's 128 entries.
        if (c >= kIsPart.size() || !kIsPart[c]) return false;
    }
    return true;
}

bool utEqualWithinEps(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    // The tolerance grows with the larger magnitude: near 1000 it is about 2.2e-13, while zero
    // equals only zero.
    return std::abs(a - b) <= std::numeric_limits<double>::epsilon() * std::max(std::abs(a), std::abs(b));
}
