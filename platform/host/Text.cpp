#include "host/Text.h"

#include <algorithm>
#include <boost/locale/utf.hpp>
#include <cmath>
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
    position = start + 1;
    return utf::illegal;
}

template <class To, class From>
std::basic_string<To> transcode(std::basic_string_view<From> text) {
    if (std::ranges::all_of(text, [](From unit) { return static_cast<char16_t>(unit) < 0x80; })) {
        return {text.begin(), text.end()};
    }
    std::basic_string<To> result;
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
    for (auto position = text.begin(); position != text.end();) {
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
    return !text.empty() && kxIsIdentifierStart(text.front()) && std::ranges::all_of(text, kxIsIdentifierPart);
}

bool utEqualWithinEps(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return std::abs(a - b) <= std::numeric_limits<double>::epsilon() * std::max(std::abs(a), std::abs(b));
}
