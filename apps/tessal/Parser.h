#pragma once

#include <optional>
#include <string_view>

#include "tessal/Syntax.h"

namespace tessal::command {

/// Parses what `takeStatement` gave; nothing for blanks or a comment. Any malformed input is a user error.
std::optional<Statement> parseStatement(std::string_view source);

/// Parses the statement at the front of `line`, which must be valid UTF-8, and takes it off with the `;` that ends
/// it, as `takeStatement` and `parseStatement` would in turn, but reading the statement once. `quiet` tells
/// whether a `;` ended it. A malformed statement is a user error, which leaves `line` as it was; as where the
/// statement ends is not known then, the error need not be the one that `parseStatement` gives.
std::optional<Statement> takeParsedStatement(std::string_view& line, bool& quiet);

/// Parses a text that is one whole expression.
Expression parseExpression(std::string_view source);

}  // namespace tessal::command
