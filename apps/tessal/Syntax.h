#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/kxArray.h"

namespace tessal::command {

/// How deep expressions, the suffixes of one chain and compared values may nest. It bounds the stack.
inline constexpr int kMaxNesting = 256;

struct Expression;
struct Lambda;

enum class SuffixKind { Parentheses, Braces, Member };

/// `(arguments)`, `{arguments}` or `.member`.
struct Suffix {
    SuffixKind kind;
    std::string member;
    std::vector<Expression> arguments;
};

/// A name or another operand, and the suffixes that follow it.
struct Chain {
    std::string name;
    std::unique_ptr<Expression> operand;  ///< Null when the chain starts with `name`.
    std::vector<Suffix> suffixes;
};

/// `[...]` or `{...}`.
struct ArrayLiteral {
    bool isCell;
    std::vector<std::vector<Expression>> rows;
};

enum class Operator { Equal, NotEqual, Not, Negate };

struct Operation {
    Operator op;
    std::vector<Expression> operands;
};

/// A lambda is shared because the handles made from it outlive their statement.
struct Expression {
    std::variant<kxArray, Chain, ArrayLiteral, Operation, std::shared_ptr<const Lambda>> node;
};

/// `@(parameters) body`.
struct Lambda {
    std::vector<std::string> parameters;
    Expression body;
    std::vector<std::string> namesUsed;
    std::string text;
};

/// `value`, `target = value` or `[targets] = value`.
struct Statement {
    std::vector<Chain> targets;
    Expression value;
};

}  // namespace tessal::command
