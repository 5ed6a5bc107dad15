#pragma once

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventRecords.h"
#include "core/Expression.h"
#include "core/ModelComponent.h"
#include "core/SymbolTable.h"
#include "core/SymbolTableListener.h"

namespace qelcos {

/// A reaction, rule, event or observable: a component whose expressions name other components.
///
/// A subclass answers the table's callbacks by running the `updateExpressionFor...` steps on each of its
/// expressions, or on copies. It need not undo registrations there: once an addition, a removal or a change
/// of name has been told, `resolveAndListen` runs, so what is stored is resolved and listened to exactly.
class ExpressionBasedComponent : public ModelComponent, public SymbolTableListener {
public:
    /// What a step did to an expression. The tokens are set only when the text was rewritten.
    struct SubstitutionInfo {
        bool replaced = false;
        std::u16string oldToken;
        std::u16string newToken;
    };

    ExpressionBasedComponent() : SymbolTableListener(this) {}

    bool getActive() const { return active_; }
    void setActive(bool active);

    /// Most components hold one or two, which fit in place.
    using Expressions = boost::container::small_vector<Expression*, 2>;
    using ConstExpressions = boost::container::small_vector<const Expression*, 2>;

    /// The stored expressions; none is null.
    virtual Expressions getExpressions() = 0;
    ConstExpressions getExpressions() const;

    /// Here, whether all the expressions parse. It decides whether a rename warns.
    virtual bool isSyntacticallyValid() const;
    virtual bool allowConstantLHS() const { return false; }
    virtual bool allowSubsrefedComponentNames() const { return false; }
    virtual bool isValidExtraConditions() const { return true; }

    /// Resolves all the expressions, marks their collisions, and listens to their tokens, the extra ones
    /// and nothing else. Call it after any change of an expression; no detaching is needed before.
    void resolveAndListen() final;

    /// The same after a change of `changed` alone. The table keeps what the other expressions resolve to up to
    /// date, so they are not looked up again.
    void resolveAndListenAfterChangeOf(const Expression& changed);

    /// The same after `changed` came to name what it did not name before, as a first rate: nothing is left, and only
    /// the names new to the holder are listened to. Only for a holder that named nothing in `changed` before, and
    /// whose extra names and awaited calls stay as they were.
    void resolveAndListenToNamesNewIn(const Expression& changed);
    void sendExpressionStatusEvent() override;

    /// The components that the assignments write to.
    EventDispatcher::LhsEntries getLhsObj() const;
    void sendLhsChangeEventIfNeeded(EventDispatcher::LhsEntries before);

    /// What its names mean: the components that they denote (where several answer to a name, the one that outranks
    /// the others), the functions that they call, and the names that mean nothing, unknown or ambiguous. A rename
    /// holds it against what they mean afterwards.
    /// Each list is sorted, so that it is searched by halves; a holder has a few names, and one block for each
    /// list is all that they need.
    struct Meanings {
        std::vector<std::pair<std::u16string, const ModelComponent*>> tokens;
        std::vector<const ModelComponent*> components;
        std::vector<std::u16string> calls;
        std::vector<std::u16string> open;

        static bool has(const auto& list, const auto& item) { return std::ranges::binary_search(list, item); }
    };
    Meanings getMeanings() const;

    /// The functions that its texts call as they are written, and those that a text yet to be formed will call,
    /// whatever answers to their names now; but not a name that `meant` takes for a component's. `meant` is given
    /// the component that the name means here, if any.
    using MeantComponent = FunctionRef<bool(const std::u16string& name, const ModelComponent* meaning)>;
    std::vector<std::u16string> getWrittenCalls(MeantComponent meant) const;
    /// Those of them that mean no component here: the calls that it makes.
    std::vector<std::u16string> getWrittenCalls() const;

    /// What the name means to this component; with `all`, every quantity that answers to it.
    std::vector<ModelComponent*> resolveObjectWithScopeFlag(const std::u16string& name, bool all) const;
    std::vector<ModelComponent*> resolveObject(const std::u16string& name) const;

protected:
    /// True during an undo, a redo or a rollback in its model.
    bool isReplaying() const;

    /// Adds the names that it listens to outside its expressions.
    virtual void addExtraTokens(std::vector<std::u16string>& /*tokens*/) const {}

    /// Adds the functions that a text yet to be formed will call. It waits for their names whatever answers to
    /// them now, so that it is told when a component comes to answer to one, however often that happens.
    virtual void addAwaitedCalls(std::vector<std::u16string>& /*calls*/) const {}

    /// Called just before a token is marked as a collision.
    virtual void collisionFound(const std::u16string& /*token*/) {}

    /// Here, false for a reaction's own parameter.
    virtual bool isComponentVisible(const ModelComponent& component) const;

    /// Does nothing without a symbol table. It also listens and marks collisions.
    void resolveTokensInExpressionAndListen(Expression& expression);

    /// Given a `property`, a step records that property for undo before it changes the expression.
    SubstitutionInfo updateExpressionForComponentAdded(Expression& expression, const ModelComponent& component,
                                                       std::string_view property = {});
    void updateExpressionForComponentRemoved(Expression& expression, const ModelComponent& removed);
    void updateExpressionForComponentNameChange(Expression& expression, const ModelComponent& component,
                                                const std::u16string& oldName, const std::u16string& oldQualifiedName);
    SubstitutionInfo updateExpressionForParentComponentRename(Expression& expression, const ModelComponent& child,
                                                              const std::u16string& oldQualifiedName,
                                                              const std::u16string& newQualifiedName,
                                                              std::string_view property = {});

    /// The whole step of a coming rename: substitutes and listens afresh. False, and nothing is done, unless
    /// the expression parses and uses the component. The caller sends the status.
    bool updateExpressionForRename(Expression& expression, const ModelComponent& component,
                                   const std::u16string& newName, std::string_view property = {});

    /// The pieces of that step: the tokens with this holder's decision to qualify, and the pairs to substitute in
    /// names that mean what `meaningOf` says they do.
    using MeaningOf = FunctionRef<const ModelComponent*(const std::u16string& token)>;
    Rename describeRename(const ModelComponent& component, const std::u16string& newName) const;
    static Expression::Substitutions renameHelper(const ModelComponent& component, const Rename& rename,
                                                  MeaningOf meaningOf);

private:
    void tableSettled() final;

    /// Looks up the tokens of every expression, or of `changed` alone when it is given.
    void resolveAndListen(const Expression* changed);

    /// Brings the token's collision mark up to date.
    void handleCollisionScenario(Expression& expression, const std::u16string& token, std::string_view property = {});
    void markCollision(Expression& expression, const std::u16string& token, bool collides, std::string_view property);

    void recordChange(std::string_view property, std::u16string_view description);
    void substituteAndListen(Expression& expression, const Expression::Substitutions& substitutions);

    bool active_ = true;
};

/// As a message names a component, in the middle of a sentence: its kind, and its qualified name, or the text of a
/// holder that has no name; a kinetic law by its reaction.
std::u16string describe(const ModelComponent& component);

/// Whether components arrive by a copy or by a paste, as a refusal tells the user.
enum class Arrival { Copy, Paste };

/// Refuses a copy, placed in the model of that name, where a name that its source calls answers to a component, of
/// that model or brought along: the call would index that component. `source` is as messages name the source.
void errorIfCopyHidesCalls(const ExpressionBasedComponent& copy, const std::vector<std::u16string>& sourceCalls,
                           const std::u16string& source, const std::u16string& modelName,
                           Arrival arrival = Arrival::Copy);

/// Adds each run of the characters that names are made of, with what brackets or qualifies it left off.
void addNamesSpelled(std::u16string_view text, std::vector<std::u16string>& names);

/// `names`, with those of the components in these trees and every name that a text of a holder among them spells:
/// more than those that arrive with the trees where they go, as an equation's species and compartments may come
/// into being there, but never fewer. Sorted, each once.
std::vector<std::u16string> namesArrivingWith(const std::vector<const ZBCOSAPI*>& tops,
                                              std::vector<std::u16string> names = {});

/// The holders of a model that call functions named like components that are about to arrive in it, each with
/// those calls. Once the components are there, a call that a holder no longer makes would index one of them.
class CallersOfArrivals {
public:
    /// Taken before the components of these names arrive; a name that is no function's is passed over.
    CallersOfArrivals(const SymbolTable* table, std::span<const std::u16string> names);
    /// The same for the one component that an edit adds, which then needs no list of names.
    CallersOfArrivals(const SymbolTable* table, const std::u16string& name)
        : CallersOfArrivals(table, std::span(&name, 1)) {}

    /// For an edit that adds a component, which may take such a name: warns of each holder that now reads a call
    /// as a component.
    void warnOfHiddenCalls() const;

    /// For a copy or a paste, which may not: refuses it when a holder now reads a call as a component. `copied`
    /// is as messages name what is copied, the `source`; empty, they name the component that answers. The remedy
    /// names the source where its own copy would answer, since the copy is never made.
    void errorIfAnyHidden(const std::u16string& copied, const std::u16string& modelName,
                          const ModelComponent* source = nullptr, Arrival arrival = Arrival::Copy) const;

private:
    std::vector<std::pair<const ExpressionBasedComponent*, std::vector<std::u16string>>> callers_;
};

}  // namespace qelcos
