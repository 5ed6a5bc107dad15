/*
 * Checks that the text of a valid expression parses again to the same text and tokens, and that
 * renaming one token leaves the others alone. The first and last tokens in set order are renamed,
 * each in a freshly parsed expression, so one rename cannot affect the next.
 */
#include "core/Expression.h"

#include "Fuzz.h"
#include "host/Text.h"

namespace fuzz {
namespace {

using qelcos::Expression;

Expression::TokenSet tokensOf(const Expression& expression) {
    Expression::TokenSet tokens;
    expression.forEachToken([&](const std::u16string& token, qelcos::ModelComponent*) { tokens.insert(token); });
    return tokens;
}

void checkRename(const std::u16string& text, const std::u16string& oldName, const std::u16string& newName) {
    const auto expression = Expression::createExpression(text);
    // Being a set, it merges names: renaming `k` to `e1` in `k + e1` expects `e1` alone. Erasing
    // before inserting keeps the token when both names are equal.
    Expression::TokenSet expected = tokensOf(*expression);
    expected.erase(oldName);
    expected.insert(newName);
    expression->substitute({{oldName, newName}});
    require(expression->isSyntacticallyValid(), "a rename keeps an expression valid");
    require(tokensOf(*expression) == expected, "a rename changes that token and no other");
}

}  // namespace

void check(std::string_view input) {
    const auto expression = Expression::createExpression(fl::i18n::to_ustring(input));
    const std::u16string& text = expression->getExpressionString();
    const Expression::TokenSet tokens = tokensOf(*expression);
    // The result is dropped: the call only has to cope with the text, valid or not.
    expression->getSubsrefedComponentNames();
    if (!expression->isSyntacticallyValid()) return;

    const auto again = Expression::createExpression(text);
    require(again->isSyntacticallyValid() && again->getExpressionString() == text && tokensOf(*again) == tokens,
            "the text of an expression reads back");
    if (tokens.empty()) return;
    // A plain name in place of the `c.s` of `c.s.field` would read as a qualifier.
    if (tokens.begin()->find(u'.') == text.npos) checkRename(text, *tokens.begin(), u"e1");
    checkRename(text, *tokens.rbegin(), u"[my cell].[free drug]");
}

}  // namespace fuzz
