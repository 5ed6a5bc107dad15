#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/FunctionRef.h"

namespace qelcos {

class ModelComponent;

/// A formula, its tokens, and the component that each token denotes. Its holder does the resolving.
class Expression {
public:
    using TokenSet = std::set<std::u16string>;
    using ComponentMap = std::map<std::u16string, ModelComponent*>;
    using Substitutions = std::map<std::u16string, std::u16string>;
    using TokenVisitor = FunctionRef<void(const std::u16string& token, ModelComponent* component)>;
    using TokenResolver = FunctionRef<ModelComponent*(const std::u16string& token, ModelComponent* former)>;

    enum class Resolution { Resolved, HostFunction, Reserved, Unresolved };

    /// An `AssignmentExpression` when the text has an assignment sign, else a `MathExpression`.
    static std::unique_ptr<Expression> createExpression(const std::u16string& text);
    static Resolution getSymbolResolutionStatus(const std::u16string& token, const ModelComponent* component);

    virtual ~Expression() = default;

    virtual const std::u16string& getExpressionString() const = 0;
    virtual bool isSyntacticallyValid() const = 0;

    /// The resolved tokens that are indexed or have a field taken.
    virtual TokenSet getSubsrefedComponentNames() const = 0;

    /// Visits every token, with null while it is unresolved. A token may come more than once. The visitor
    /// may call `setResolvedComponent` for it.
    virtual void forEachToken(const TokenVisitor& visit) const = 0;

    virtual bool containsToken(const std::u16string& token) const = 0;

    /// Whether the text calls the host function of that name as written, whatever answers to the name: a bare
    /// name calls only a function that takes no arguments. An equation calls nothing.
    virtual bool callsFunction(const std::u16string& /*function*/) const { return false; }

    virtual ModelComponent* getResolvedComponent(const std::u16string& token) const = 0;
    virtual void setResolvedComponent(const std::u16string& token, ModelComponent* component) = 0;

    /// Visits every token as `forEachToken` does, and has it resolve to what `resolve` returns.
    virtual void resolveEachToken(const TokenResolver& resolve);

    /// Renames tokens in the text. Afterwards none is resolved and none collides.
    virtual void substitute(const Substitutions& oldToNew) = 0;

    void fillSetWithTokens(TokenSet& tokens, bool includeHostFunctions) const;

    /// Those that are no component, no host function and not reserved.
    void fillUnresolvedTokens(TokenSet& tokens) const;

    /// Calls `visit` with each of those, in the order of the text and with repeats.
    void forEachUnresolvedToken(const FunctionRef<void(const std::u16string&)>& visit) const;

    /// A token that is already in the map keeps its entry.
    void fillSymbolComponentMap(ComponentMap& components) const;
    bool isComponentUsed(const ModelComponent* component) const;

    /// The tokens that two or more components answer to.
    const TokenSet& getCollisionTokens() const;
    bool containsCollisionToken(const std::u16string& token) const {
        return collisions_ && collisions_->contains(token);
    }
    void addCollisionToken(const std::u16string& token);
    void removeCollisionToken(const std::u16string& token);

protected:
    Expression() = default;
    Expression(const Expression& other);
    Expression(Expression&&) = default;
    Expression& operator=(const Expression& other);
    Expression& operator=(Expression&&) = default;

    void clearCollisionTokens() { collisions_.reset(); }

private:
    /// Null while there is none, as in nearly every expression: an empty set would take more room than the rest.
    std::unique_ptr<TokenSet> collisions_;
};

}  // namespace qelcos
