#pragma once

#include <string_view>

namespace tessal::command {

enum class TokenKind { End, Name, Number, Text, UnclosedText, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view spelling;  ///< Points into the source; for `End`, at the comment or at the end.
    bool followsBlank = false;

    bool is(std::string_view symbol) const { return kind == TokenKind::Symbol && spelling == symbol; }
};

/// Takes the next token off the front of `line`. Never fails: a stray character is a `Symbol`.
/// A comment is left in place and reads as `End`.
Token takeToken(std::string_view& line);

struct StatementText {
    std::string_view source;  ///< Without its `;`, but with the comment that ends the line.
    bool quiet;
};

/// Takes the next statement off the front of `line`, well formed or not, so that the one after a syntax
/// error can still be run.
StatementText takeStatement(std::string_view& line);

}  // namespace tessal::command
