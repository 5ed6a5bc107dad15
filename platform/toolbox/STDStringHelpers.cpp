/*
 * Text helpers for names and formulas: trimming, splitting at an assignment sign, finding a free
 * name, shortening and bracketing. Most work in place on UTF-16 strings, and lengths and positions
 * count 16-bit units, not characters.
 */
#include "toolbox/STDStringHelpers.h"

#include "host/Brackets.h"
#include "host/Text.h"

namespace {

constexpr std::u16string_view kWhitespace = u" \t\n\v\f\r";
constexpr std::u16string_view kCutMark = u"...";

/// Every unit of `kWhitespace` comes no later than the space, so one comparison settles most units.
bool isWhitespace(char16_t unit) { return unit <= u' ' && kWhitespace.find(unit) != kWhitespace.npos; }

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Finds the first `=` that is neither inside brackets nor part of `==`, `<=`, `>=` or `~=`. In
// `[x=y] = 3` the bracketed part is skipped and the result is 6; `a == b` has none.
std::optional<std::size_t> findAssignmentSign(std::u16string_view text) {
    const std::size_t lastClose = text.rfind(u']');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool equalFollows = i + 1 < text.size() && text[i + 1] == u'=';
        // An opening bracket with no closing one after it counts as plain text. Without the test
        // on `lastClose`, `find` would return `npos`, the loop's increment would wrap it to 0 and
        // the scan would never end.
        if (text[i] == u'[' && lastClose != text.npos && i < lastClose) {
            i = text.find(u']', i);
        } else if (equalFollows && std::u16string_view(u"=<>~").find(text[i]) != text.npos) {
            ++i;
        } else if (text[i] == u'=') {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

void STDStringHelpers::trimWhitespace(std::u16string& text) {
    // Names and formulas are trimmed at every turn, and have rarely anything to lose.
    if (text.empty() || (!isWhitespace(text.back()) && !isWhitespace(text.front()))) return;
    // For text that is all whitespace the search gives `npos`, and adding 1 makes it 0, so
    // everything is erased.
    text.erase(text.find_last_not_of(kWhitespace) + 1);
    eatLeadingWhitespace(text);
}

void STDStringHelpers::eatLeadingWhitespace(std::u16string& text) {
    if (text.empty() || !isWhitespace(text.front())) return;
    text.erase(0, text.find_first_not_of(kWhitespace));
}

void STDStringHelpers::removeUnneededBrackets(std::u16string& text) { kxRemoveUnneededBrackets(text); }

// Neither side is trimmed: `a = b` gives `a ` and ` b` and returns 2. Without a sign, `left` gets
// the whole text and `right` becomes empty.
std::optional<std::size_t> STDStringHelpers::splitExpressionOnEqual(std::u16string_view text, std::u16string& left,
                                                                    std::u16string& right) {
    const auto sign = findAssignmentSign(text);
    // Either side may be the string that `text` views.
    std::u16string before(text.substr(0, sign.value_or(text.size())));
    right = sign ? std::u16string(text.substr(*sign + 1)) : std::u16string();
    left = std::move(before);
    return sign;
}

std::u16string STDStringHelpers::getValidName(const std::u16string& name,
                                              const std::function<bool(const std::u16string&)>& accept) {
    std::size_t lastSuffix = 0;
    return accept(name) ? name : getNextValidName(name, accept, lastSuffix);
}

// Never tries the bare name. `lastSuffix` stays with the caller, so a later call goes on from
// there: after 2 the next candidate ends in `_3`. The loop ends only when `accept` agrees.
std::u16string STDStringHelpers::getNextValidName(const std::u16string& name,
                                                  const std::function<bool(const std::u16string&)>& accept,
                                                  std::size_t& lastSuffix) {
    std::u16string candidate;
    do {
        candidate = name + u'_' + fl::i18n::to_ustring(std::to_string(++lastSuffix));
    } while (!accept(candidate));
    return candidate;
}

std::size_t STDStringHelpers::truncateString(std::u16string& text, std::size_t limit) {
    if (text.size() > limit) {
        // The mark counts towards the limit and is itself cut when the limit is below 3. With
        // limit 6, `abcdefgh` becomes `abc...`; with limit 2 it becomes `..`.
        const auto mark = kCutMark.substr(0, limit);
        std::size_t kept = limit - mark.size();
        // The cut would split a surrogate pair, so its first half goes too and the result is one
        // unit shorter than the limit.
        if (kept > 0 && isLowSurrogate(text[kept])) --kept;
        text.replace(kept, text.npos, mark);
    }
    return text.size();
}

void STDStringHelpers::truncateStrings(std::vector<std::u16string>& texts, std::size_t limit) {
    for (std::u16string& text : texts) truncateString(text, limit);
}

std::u16string trimmed(std::u16string text) {
    STDStringHelpers::trimWhitespace(text);
    return text;
}

// The result points into the caller's text and is valid only as long as that is.
std::u16string_view trimmedView(std::u16string_view text) {
    // Names are looked up at every turn, and have rarely anything to lose.
    if (!text.empty() && !isWhitespace(text.back()) && !isWhitespace(text.front())) return text;
    const std::size_t first = text.find_first_not_of(kWhitespace);
    // Needed for text that is all whitespace, since `substr` throws when it starts at `npos`.
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kWhitespace) + 1 - first);
}

std::u16string withoutUnneededBrackets(std::u16string text) {
    STDStringHelpers::removeUnneededBrackets(text);
    return text;
}

// An empty name stays empty instead of becoming `[]`.
std::u16string bracketNameIfNotValidIdentifier(std::u16string_view name) {
    if (name.empty() || kxIsValidIdentifier(name)) return std::u16string(name);
    return u'[' + std::u16string(name) + u']';
}

bool isKestroReservedToken(std::u16string_view name) { return name == u"time"; }
