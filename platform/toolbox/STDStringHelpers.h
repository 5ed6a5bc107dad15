#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class STDStringHelpers {
public:
    static void trimWhitespace(std::u16string& text);
    static void eatLeadingWhitespace(std::u16string& text);

    /// Drops the brackets around every piece that is an identifier: `[k] + [my s]` becomes `k + [my s]`.
    static void removeUnneededBrackets(std::u16string& text);

    /// Splits at the first `=` outside brackets that is not part of `==`, `<=`, `>=` or `~=`, and gives
    /// its position. Without one, the whole text is the left side.
    static std::optional<std::size_t> splitExpressionOnEqual(std::u16string_view text, std::u16string& left,
                                                             std::u16string& right);

    /// The first of `name`, `name_1`, `name_2`, ... that `accept` takes.
    static std::u16string getValidName(const std::u16string& name,
                                       const std::function<bool(const std::u16string&)>& accept);

    /// The same search, resumed after `lastSuffix`, which it advances: for naming many namesakes in a row.
    static std::u16string getNextValidName(const std::u16string& name,
                                           const std::function<bool(const std::u16string&)>& accept,
                                           std::size_t& lastSuffix);

    /// Cuts the text to at most `limit` units, the mark of the cut included, and gives its new length.
    static std::size_t truncateString(std::u16string& text, std::size_t limit);
    static void truncateStrings(std::vector<std::u16string>& texts, std::size_t limit);
};

/// The copying forms of the in-place helpers above.
std::u16string trimmed(std::u16string text);

/// The text without the whitespace around it, in place.
std::u16string_view trimmedView(std::u16string_view text);
std::u16string withoutUnneededBrackets(std::u16string text);

/// `my s` becomes `[my s]`; an identifier and the empty text stay as they are.
std::u16string bracketNameIfNotValidIdentifier(std::u16string_view name);

/// True for "time" alone.
bool isKestroReservedToken(std::u16string_view name);
