#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

/// One parsed expression of the host language. Copies share the parse.
class KParseTreeUstr {
public:
    /// Replaces the parse. A syntax error is a user error and leaves no root.
    void init(std::u16string text);

    /// As `init`, but answers false in place of raising.
    bool tryInit(std::u16string text);

    /// As `tryInit`, but the text is moved in when it parses, and stays with the caller when it does not.
    bool tryTake(std::u16string& text);

    bool hasRoot() const { return parse_ != nullptr; }

    /// The text that parsed; empty without a root.
    const std::u16string& text() const;

    /// Whether the whole expression is one name: `k`, `c.s`, `[my s]` or `c.[my s]`.
    bool isIdentifier() const;

    /// Appends every name, called functions included, as it was written and in the order of the text.
    void parseJXExpression(std::vector<std::u16string>& tokens) const;

    /// The names that `parseJXExpression` gives, viewed in `text()`: the `i`th of `nameCount()`.
    std::size_t nameCount() const;
    std::u16string_view name(std::size_t i) const;

    /// The same without the names of host functions, unless `isSymbol` accepts them.
    void parseJXExpression(std::vector<std::u16string>& tokens,
                           const std::function<bool(const std::u16string&)>& isSymbol) const;

    /// The text with whole names replaced, all at once. Names compare without their unneeded brackets.
    std::u16string traverseSubstitute(const std::map<std::u16string, std::u16string>& replacements) const;

    /// The tree of that text, made without parsing it again where each replacement is a name of as many pieces as
    /// the one it replaces (`k` for `[my k]`, `c.s` for `c.[my s]`).
    KParseTreeUstr substituted(const std::map<std::u16string, std::u16string>& replacements) const;

    /// Whether the replacements' reverse would give this text back from that of `substituted`: each name that
    /// they replace is written as they name it, with the pieces of its replacement, and no name is already one of
    /// the replacements.
    bool substitutesReversibly(const std::map<std::u16string, std::u16string>& replacements) const;

    /// Whether the expression indexes or takes a field of any name.
    bool hasSubsrefedNames() const;

    /// Adds to `used` those of `names` that the expression indexes or takes a field of.
    void fillSetWithSubsrefedComponentNames(const std::set<std::u16string>& names,
                                            std::set<std::u16string>& used) const;

    /// Whether the expression calls the host function of that name: writes it before an argument list, or alone
    /// where the function may take none, as `pi` does and `exp` does not.
    bool callsFunction(std::u16string_view function) const;

    /// Whether the host knows a function of that name now.
    static bool isStrTessalFcn(std::u16string_view name);

    /// Puts a function on the search path or takes it off.
    static void setTessalFcn(std::u16string name, bool known);

private:
    struct Parse;
    friend void intrusive_ptr_add_ref(const Parse* parse) noexcept;
    friend void intrusive_ptr_release(const Parse* parse) noexcept;

    /// A formula's parse lives as long as its expression, and one block holds it with its count of holders.
    boost::intrusive_ptr<const Parse> parse_;
};
