#pragma once

#include <string>
#include <string_view>

namespace fl::i18n {

/// UTF-8 to UTF-16. Ill-formed bytes become U+FFFD.
std::u16string to_ustring(std::string_view text);

/// UTF-16 to UTF-8. Lone surrogates become U+FFFD.
std::string to_string(std::u16string_view text);

bool isValidUtf8(std::string_view text);

/// Letter case is that of ASCII, here and in `equalsIgnoringCase`.
std::u16string toLower(std::u16string_view text);
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace fl::i18n

/// A letter, then letters, digits or '_': the one definition behind the lexers and the bracketing helpers.
bool kxIsValidIdentifier(std::u16string_view text);
constexpr bool kxIsIdentifierStart(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool kxIsIdentifierPart(char32_t c) { return kxIsIdentifierStart(c) || (c >= '0' && c <= '9') || c == '_'; }

/// Equal within rounding error; false when either is NaN or infinite.
bool utEqualWithinEps(double a, double b);
