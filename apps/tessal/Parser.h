#pragma once

#include <optional>
#include <string_view>

#include "tessal/Syntax.h"

namespace tessal::command {

/// Parses what `takeStatement` gave; nothing for blanks or a comment. Any malformed input is a user error.
std::optional<Statement> parseStatement(std::string_view source);

/// Parses a text that is one whole expression.
Expression parseExpression(std::string_view source);

}  // namespace tessal::command
