/*
 * Rewrites the text in one pass, copying what lies between dropped brackets in runs; a text
 * without "[" is left untouched.
 */
#include "host/Brackets.h"

#include "host/Text.h"

void kxRemoveUnneededBrackets(std::u16string& text) {
    std::size_t open = text.find(u'[');
    if (open == text.npos) return;

    const std::u16string_view source = text;
    std::u16string result;
    std::size_t copied = 0;
    while (open != source.npos) {
        const std::size_t close = source.find(u']', open);
        if (close == source.npos) break;
        const auto content = source.substr(open + 1, close - open - 1);
        if (kxIsValidIdentifier(content)) {
            result.append(source.substr(copied, open - copied)).append(content);
            copied = close + 1;
        }
        // A "[" inside a piece starts none of its own: "[1 [b]" is tried as "1 [b" only.
        open = source.find(u'[', close);
    }
    result.append(source.substr(copied));
    text = std::move(result);
}
