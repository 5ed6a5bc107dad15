#pragma once

#include <boost/container/flat_map.hpp>
#include <functional>
#include <memory>
#include <optional>

#include "core/Expression.h"
#include "host/KParseTreeUstr.h"

namespace qelcos {

/// One formula of the host language. A text that does not parse is kept, and has no tokens. Tokens have
/// no unneeded brackets, so `[k]` and `k` are the same one.
class MathExpression final : public Expression {
public:
    MathExpression() = default;
    explicit MathExpression(std::u16string text) { reset(std::move(text)); }
    MathExpression(const MathExpression& other);
    MathExpression(MathExpression&&) = default;
    MathExpression& operator=(const MathExpression& other);
    MathExpression& operator=(MathExpression&&) = default;
    ~MathExpression() override = default;

    /// Trims and parses. No token is resolved afterwards.
    void reset(std::u16string text);

    /// The same text and tokens, none resolved, as parsing the text again gives them.
    MathExpression unresolved() const;

    /// The same text and tokens, each resolved one meaning the counterpart that `counterpart` gives for its
    /// component. None when a token collides or a component has no counterpart.
    std::optional<MathExpression> withCounterparts(
        const std::function<ModelComponent*(const ModelComponent&)>& counterpart) const;

    const KParseTreeUstr& getParseTree() const { return tree_; }

    const std::u16string& getExpressionString() const override;
    bool isSyntacticallyValid() const override { return tree_.hasRoot(); }
    bool hasTokens() const { return !tokens_.empty(); }
    TokenSet getSubsrefedComponentNames() const override;

    /// Each once, in sorted order.
    void forEachToken(const TokenVisitor& visit) const override;
    bool containsToken(const std::u16string& token) const override;
    bool callsFunction(const std::u16string& function) const override { return tree_.callsFunction(function); }
    ModelComponent* getResolvedComponent(const std::u16string& token) const override;

    /// A name that was no token becomes one.
    void setResolvedComponent(const std::u16string& token, ModelComponent* component) override;
    void resolveEachToken(const TokenResolver& resolve) override;
    void substitute(const Substitutions& oldToNew) override;

    /// The same, for an expression that has no collision, where each new token means what the token it replaces
    /// meant and every other token keeps its meaning: as resolving them again would find when nothing else
    /// answers to the new tokens.
    void substituteKeepingMeanings(const Substitutions& oldToNew);

private:
    /// A text that does not parse; null while there is none, as the parse keeps a text that does.
    std::unique_ptr<std::u16string> unparsed_;
    KParseTreeUstr tree_;
    boost::container::flat_map<std::u16string, ModelComponent*> tokens_;
};

}  // namespace qelcos
