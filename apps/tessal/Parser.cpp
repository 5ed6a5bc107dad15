#include "tessal/Parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "host/Text.h"
#include "tessal/CommandMessages.h"
#include "tessal/Lexer.h"

namespace tessal::command {
namespace {

/// Freed tree blocks by size, in steps of `kTreeBlockStep` bytes; larger blocks go to the heap. Under the
/// address sanitizer every block goes to the heap, which then still catches a tree used after its end.
constexpr std::size_t kTreeBlockStep = 16;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREE_BLOCKS_FROM_THE_HEAP
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TREE_BLOCKS_FROM_THE_HEAP)
constexpr std::size_t kTreeBlockSizes = 0;
#else
constexpr std::size_t kTreeBlockSizes = 32;
#endif

struct FreeTreeBlock {
    FreeTreeBlock* next;
};

/// One pool a thread, so that threads never share a list.
thread_local std::array<FreeTreeBlock*, kTreeBlockSizes + 1> freeTreeBlocks{};

std::size_t treeBlockSize(std::size_t bytes) { return (bytes + kTreeBlockStep - 1) / kTreeBlockStep; }

double numberValue(std::string_view spelling) {
    // Whole numbers of up to 15 digits, as most scripts write, are exact as doubles, and need no general conversion.
    constexpr std::size_t kExactDigits = 15;
    if (spelling.size() <= kExactDigits && std::ranges::all_of(spelling, [](char c) { return c >= '0' && c <= '9'; })) {
        std::int64_t whole = 0;
        for (const char digit : spelling) whole = whole * 10 + (digit - '0');
        return static_cast<double>(whole);
    }
    double value = 0;
    if (std::from_chars(spelling.data(), spelling.data() + spelling.size(), value).ec == std::errc()) return value;
    // Out of range: strtod tells infinity from zero.
    return std::strtod(std::string(spelling).c_str(), nullptr);
}

kxArray textValue(std::string_view spelling) {
    const std::string_view inside = spelling.substr(1, spelling.size() - 2);
    if (inside.find('\'') == std::string_view::npos) return kxCreateString(inside);
    std::string text;
    text.reserve(inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i) {
        text += inside[i];
        if (inside[i] == '\'') ++i;
    }
    return kxCreateString(text);
}

bool namesConstant(std::string_view name) {
    return name == "true" || name == "false" || name == "Inf" || name == "NaN";
}

std::optional<kxArray> constantNamed(std::string_view name) {
    if (name == "true" || name == "false") return kxCreateLogicalScalar(name == "true");
    if (name == "Inf") return kxCreateDoubleScalar(std::numeric_limits<double>::infinity());
    if (name == "NaN") return kxCreateDoubleScalar(std::numeric_limits<double>::quiet_NaN());
    return {};
}

std::string describe(const Token& token) {
    if (token.kind == TokenKind::End) return "the end of the statement";
    if (token.kind == TokenKind::UnclosedText) return "a text without its closing quote";
    if (token.kind == TokenKind::Text) return "a text";
    if (static_cast<unsigned char>(token.spelling[0]) < ' ') return "a control character";
    return std::string("'").append(token.spelling).append("'");
}

/// Refuses what cannot be assigned to: a chain that starts with a name, or one row of them in brackets.
void requireTargets(const Expression& expression) {
    const auto isTarget = [](const Expression& element) {
        const auto* chain = std::get_if<Chain>(&element.node);
        return chain && !chain->operand;
    };
    const auto* list = std::get_if<ArrayLiteral>(&expression.node);
    if (list && !list->isCell && list->rows.size() == 1) {
        for (const Expression& element : list->rows[0]) {
            if (!isTarget(element)) fail(msg::InvalidAssignment());
        }
    } else if (!isTarget(expression)) {
        fail(msg::InvalidAssignment());
    }
}

///     statement  := [ expression "=" ] expression
///     expression := unary { ( "==" | "~=" ) unary }
///     unary      := ( "~" | "-" ) unary | "@" "(" [ names ] ")" expression | operand { suffix }
///     operand    := name | number | text | "(" expression ")" | "[" rows "]" | "{" rows "}"
///     suffix     := "(" [ list ] ")" | "{" [ list ] "}" | "." name
class Parser {
    /// Most calls have up to four arguments; reserving them spares the list its growth.
    static constexpr std::size_t kTypicalListLength = 4;
    /// A call, or a member and its index, as in `f(x)` or `m.Species(1)`.
    static constexpr std::size_t kTypicalSuffixCount = 2;

public:
    /// `source` must be valid UTF-8 when it is not to be checked.
    explicit Parser(std::string_view source, bool checkUtf8 = true) : rest_(source) {
        if (checkUtf8 && !fl::i18n::isValidUtf8(source)) fail(msg::InvalidUtf8());
        advance();
    }

    std::optional<Statement> statement() {
        std::optional<Statement> statement;
        if (token_.kind == TokenKind::End) return statement;
        targetsAndValue(statement.emplace());
        requireEnd();
        return statement;
    }

    /// The statement that ends at the first `;` outside brackets, or at the end; `rest` is set to what follows
    /// that `;`, and `quiet` to whether there is one.
    std::optional<Statement> leadingStatement(std::string_view& rest, bool& quiet) {
        std::optional<Statement> statement;
        if (token_.kind != TokenKind::End && !token_.is(";")) targetsAndValue(statement.emplace());
        quiet = token_.is(";");
        if (!quiet) requireEnd();
        rest = quiet ? rest_ : std::string_view();
        return statement;
    }

    Expression expression() {
        Expression result;
        expression(result);
        return result;
    }

    void requireEnd() const {
        if (token_.kind != TokenKind::End) unexpected("the end of the statement");
    }

private:
    // Each part of the tree is parsed into the place that holds it, which must be an empty value: moving a part of
    // the tree costs about as much as making it.

    void targetsAndValue(Statement& statement) {
        expression(statement.first);
        if (accept("=")) {
            requireTargets(statement.first);
            statement.assigns = true;
            expression(statement.second);
        }
    }

    void expression(Expression& into) {
        const int outerDepth = depth_;
        unary(into);
        while (token_.is("==") || token_.is("~=")) {
            deepen();
            Operation comparison{advance().is("==") ? Operator::Equal : Operator::NotEqual, {}};
            comparison.operands.push_back(std::move(into));
            unary(comparison.operands.emplace_back());
            into = {std::move(comparison)};
        }
        depth_ = outerDepth;
    }

    void unary(Expression& into) {
        deepen();
        if (token_.is("~") || token_.is("-")) {
            prefixed(into);
        } else if (token_.is("@")) {
            into.node = lambda();
        } else {
            chain(into);
        }
        --depth_;
    }

    void prefixed(Expression& into) {
        Operation& operation = into.node.emplace<Operation>();
        operation.op = advance().is("~") ? Operator::Not : Operator::Negate;
        unary(operation.operands.emplace_back());
    }

    std::shared_ptr<const Lambda> lambda() {
        const char* const start = advance().spelling.data();
        auto lambda = std::make_shared<Lambda>();
        require("(", "'(' after '@'");
        if (!accept(")")) {
            do {
                lambda->parameters.emplace_back(name());
            } while (accept(","));
            require(")", "',' or ')'");
        }
        const std::size_t namesBefore = namesUsed_.size();
        ++openLambdas_;
        expression(lambda->body);
        --openLambdas_;
        lambda->namesUsed.assign(namesUsed_.begin() + namesBefore, namesUsed_.end());
        lambda->text.assign(start, previousEnd_);
        return lambda;
    }

    void chain(Expression& into) {
        Chain* chain = nullptr;
        if (token_.kind == TokenKind::Name && !namesConstant(token_.spelling)) {
            const std::string_view spelling = name();
            chain = &into.node.emplace<Chain>(spelling);
            if (openLambdas_ > 0) namesUsed_.push_back(spelling);
        } else {
            operand(into);
            if (!atSuffix()) return;
            auto start = std::make_unique<Expression>(std::move(into));
            into = {};
            chain = &into.node.emplace<Chain>();
            chain->operand = std::move(start);
        }
        if (atSuffix()) chain->suffixes.reserve(kTypicalSuffixCount);
        while (atSuffix()) {
            if (chain->suffixes.size() == kMaxNesting) fail(msg::NestingTooDeep(kMaxNesting));
            suffix(chain->suffixes.emplace_back());
        }
    }

    void operand(Expression& into) {
        if (token_.kind == TokenKind::Name) {
            into.node = *constantNamed(advance().spelling);
        } else if (token_.kind == TokenKind::Number) {
            into.node = kxCreateDoubleScalar(numberValue(advance().spelling));
        } else if (token_.kind == TokenKind::Text) {
            into.node = textValue(advance().spelling);
        } else if (accept("[")) {
            into.node = array(false);
        } else if (accept("{")) {
            into.node = array(true);
        } else {
            require("(", "a value");
            const bool outerInArray = std::exchange(inArray_, false);
            expression(into);
            require(")", "')'");
            inArray_ = outerInArray;
        }
    }

    ArrayLiteral array(bool isCell) {
        ArrayLiteral literal{isCell, {}};
        const std::string_view closing = isCell ? "}" : "]";
        if (accept(closing)) return literal;
        do {
            literal.rows.push_back(list(true));
        } while (accept(";"));
        require(closing, isCell ? "',', ';' or '}'" : "',', ';' or ']'");
        return literal;
    }

    /// `[a (1)]` is two elements without their comma, and must not pass for `[a(1)]`.
    bool atSuffix() const {
        return (token_.is("(") || token_.is("{") || token_.is(".")) && !(inArray_ && token_.followsBlank);
    }

    /// Fills the suffix in place, sparing it a move into its chain.
    void suffix(Suffix& suffix) {
        if (accept(".")) {
            suffix.kind = SuffixKind::Member;
            suffix.member = name();
            return;
        }
        const bool braces = advance().is("{");
        const std::string_view closing = braces ? "}" : ")";
        suffix.kind = braces ? SuffixKind::Braces : SuffixKind::Parentheses;
        if (!token_.is(closing)) suffix.arguments = list(false);
        require(closing, braces ? "',' or '}'" : "',' or ')'");
    }

    TreeList<Expression> list(bool inArray) {
        const bool outerInArray = std::exchange(inArray_, inArray);
        TreeList<Expression> elements;
        elements.reserve(kTypicalListLength);
        do {
            expression(elements.emplace_back());
        } while (accept(","));
        inArray_ = outerInArray;
        return elements;
    }

    std::string_view name() {
        if (token_.kind != TokenKind::Name) unexpected("a name");
        return advance().spelling;
    }

    /// Gives the token that it has passed.
    Token advance() {
        previousEnd_ = rest_.data();
        return std::exchange(token_, takeToken(rest_));
    }

    bool accept(std::string_view symbol) {
        if (!token_.is(symbol)) return false;
        advance();
        return true;
    }

    void require(std::string_view symbol, std::string_view description) {
        if (!accept(symbol)) unexpected(description);
    }

    [[noreturn]] void unexpected(std::string_view wanted) const {
        // A double quote begins nothing, so it can only be a text written as other languages write them.
        if (token_.is("\"")) throw foundation::core::except::IUserException("Tessal:SyntaxError", msg::DoubleQuotes());
        fail(msg::SyntaxError(wanted, describe(token_)));
    }

    void deepen() {
        if (++depth_ > kMaxNesting) fail(msg::NestingTooDeep(kMaxNesting));
    }

    std::string_view rest_;
    Token token_;
    const char* previousEnd_ = nullptr;
    /// The names that the bodies of the lambdas being parsed use, which they capture.
    std::vector<std::string_view> namesUsed_;
    int openLambdas_ = 0;
    int depth_ = 0;
    bool inArray_ = false;
};

}  // namespace

void* takeTreeBlock(std::size_t bytes) {
    const std::size_t size = treeBlockSize(bytes);
    if (size > kTreeBlockSizes) return ::operator new(bytes);
    FreeTreeBlock* const block = freeTreeBlocks[size];
    if (!block) return ::operator new(size* kTreeBlockStep);
    freeTreeBlocks[size] = block->next;
    return block;
}

void giveTreeBlock(void* block, std::size_t bytes) noexcept {
    const std::size_t size = treeBlockSize(bytes);
    if (size > kTreeBlockSizes) return ::operator delete(block);
    freeTreeBlocks[size] = new (block) FreeTreeBlock{freeTreeBlocks[size]};
}

std::optional<Statement> parseStatement(std::string_view source) { return Parser(source).statement(); }

std::optional<Statement> takeParsedStatement(std::string_view& line, bool& quiet) {
    std::string_view rest;
    std::optional<Statement> statement = Parser(line, false).leadingStatement(rest, quiet);
    line = rest;
    return statement;
}

Expression parseExpression(std::string_view source) {
    Parser parser(source);
    Expression expression = parser.expression();
    parser.requireEnd();
    return expression;
}

}  // namespace tessal::command
