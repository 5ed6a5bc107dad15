#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/kxArray.h"

namespace tessal::command {

/// How deep expressions, the suffixes of one chain and compared values may nest. It bounds the stack.
inline constexpr int kMaxNesting = 256;

struct Expression;
struct Lambda;

/// Blocks for syntax trees. Statements are parsed and dropped one after another, in blocks of a few
/// small sizes, so the freed blocks are kept for the next statement rather than handed back to the heap.
void* takeTreeBlock(std::size_t bytes);
void giveTreeBlock(void* block, std::size_t bytes) noexcept;

template <class T>
struct TreeAllocator {
    using value_type = T;

    TreeAllocator() = default;
    template <class U>
    TreeAllocator(const TreeAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(takeTreeBlock(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { giveTreeBlock(block, count * sizeof(T)); }

    friend bool operator==(const TreeAllocator& /*a*/, const TreeAllocator& /*b*/) { return true; }
};

template <class T>
using TreeList = std::vector<T, TreeAllocator<T>>;

enum class SuffixKind { Parentheses, Braces, Member };

/// `(arguments)`, `{arguments}` or `.member`.
struct Suffix {
    SuffixKind kind;
    std::string member;
    TreeList<Expression> arguments;
};

/// A name or another operand, and the suffixes that follow it.
struct Chain {
    Chain();
    explicit Chain(std::string_view name);

    std::string name;
    std::unique_ptr<Expression> operand;  ///< Null when the chain starts with `name`.
    TreeList<Suffix> suffixes;
};

/// `[...]` or `{...}`.
struct ArrayLiteral {
    bool isCell;
    TreeList<TreeList<Expression>> rows;
};

enum class Operator { Equal, NotEqual, Not, Negate };

struct Operation {
    Operator op;
    TreeList<Expression> operands;
};

/// A lambda is shared because the handles made from it outlive their statement.
struct Expression {
    std::variant<kxArray, Chain, ArrayLiteral, Operation, std::shared_ptr<const Lambda>> node;
};

// Defined where an expression is complete, as the suffixes that a chain holds hold expressions.
inline Chain::Chain() = default;
inline Chain::Chain(std::string_view name) : name(name) {}

/// `@(parameters) body`.
struct Lambda {
    std::vector<std::string> parameters;
    Expression body;
    std::vector<std::string> namesUsed;
    std::string text;
};

/// `value`, `target = value` or `[targets] = value`. The part before a `=` stays where it was parsed, as the
/// targets are known for what they are only once the `=` is reached, and moving them costs as much as making them.
struct Statement {
    Expression first;   ///< The value, or with `assigns` the targets: one chain, or one row of chains in brackets.
    Expression second;  ///< The value when the statement `assigns`.
    bool assigns = false;

    const Expression& value() const { return assigns ? second : first; }
    std::size_t targetCount() const {
        if (!assigns) return 0;
        const auto* list = std::get_if<ArrayLiteral>(&first.node);
        return list ? list->rows.front().size() : 1;
    }
    const Chain& target(std::size_t i) const {
        const auto* list = std::get_if<ArrayLiteral>(&first.node);
        return std::get<Chain>(list ? list->rows.front()[i].node : first.node);
    }
};

}  // namespace tessal::command
