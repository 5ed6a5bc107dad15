/*
 * Ties the names in a component's expressions to the components they denote, and keeps those ties
 * right as components come, go and are renamed. A resolving pass asks the symbol table what a
 * token means, stores the answer and the collision mark in the expression, and then tells the
 * table which names this holder listens to. When a text has to change, the undo step is recorded
 * first, then the text is rewritten, which drops its resolutions, and then its tokens are resolved
 * again. The last part compares the function calls that holders made earlier with those they make
 * now, to report a call whose name a component has taken over.
 */
#include "core/ExpressionBasedComponent.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <utility>

#include "core/AssignmentExpression.h"
#include "core/ComponentType.h"
#include "core/CoreMessages.h"
#include "core/Edit.h"
#include "core/ReactionParser.h"
#include "core/SymbolNamespace.h"
#include "host/Text.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

void ExpressionBasedComponent::setActive(bool active) {
    // The exchange yields the former value, so setting the state it already has does not ask for a
    // new compile.
    if (std::exchange(active_, active) != active) setModelCompileNeeded();
}

ExpressionBasedComponent::ConstExpressions ExpressionBasedComponent::getExpressions() const {
    // The overload for non-const holders builds the list. The cast reaches it, and the copy into
    // pointers to const keeps callers of this one from changing the expressions through it.
    const auto expressions = const_cast<ExpressionBasedComponent*>(this)->getExpressions();
    return {expressions.begin(), expressions.end()};
}

bool ExpressionBasedComponent::isSyntacticallyValid() const {
    // A holder without expressions counts as valid, since the test over an empty list holds.
    return std::ranges::all_of(getExpressions(), &Expression::isSyntacticallyValid);
}

bool ExpressionBasedComponent::isComponentVisible(const ModelComponent& component) const {
    // What belongs to a kinetic law is hidden from this holder. A component without a parent
    // counts as visible.
    return !component.getParent() || component.getParent()->getEnumType() != bcomptype::KineticLaw;
}

void ExpressionBasedComponent::sendExpressionStatusEvent() { pushRecord<EventDispatcher::ExpressionStatus>(*this); }

// Lists what the assignments of this holder assign to, as far as it is resolved now. An entry thus
// changes when a name on the left comes to mean another component, even if the text stays the
// same.
EventDispatcher::LhsEntries ExpressionBasedComponent::getLhsObj() const {
    EventDispatcher::LhsEntries entries;
    for (const Expression* expression : getExpressions()) {
        // The comparison is of exact types, so a class derived from `AssignmentExpression` would
        // be passed over. It also makes the static cast below valid.
        if (typeid(*expression) != typeid(AssignmentExpression)) continue;
        Expression::ComponentMap targets;
        static_cast<const AssignmentExpression*>(expression)->getLHS().fillSymbolComponentMap(targets);
        // A left side with several different tokens has no single target and gives no entry: `x =
        // 1` can give one, `x + y = 1` gives none.
        const ModelComponent* target = targets.size() == 1 ? targets.begin()->second : nullptr;
        if (target) entries.push_back({target, target->getSessionID()});
    }
    return entries;
}

// `before` has to be taken with `getLhsObj` ahead of the resolving, because resolving overwrites
// the targets that it reads. Equal lists send nothing.
void ExpressionBasedComponent::sendLhsChangeEventIfNeeded(EventDispatcher::LhsEntries before) {
    if (!isHeard(*this)) return;
    auto after = getLhsObj();
    if (after != before) pushRecord<EventDispatcher::ExpressionLHSChange>(*this, std::move(before), std::move(after));
}

namespace {

template <class T>
void sortUnique(std::vector<T>& list) {
    // `std::unique` drops equal neighbours only, hence the sort: {b, a, b} becomes {a, b, b} and
    // then {a, b}. A list of pointers ends up in the order of addresses, which says nothing about
    // the model.
    std::ranges::sort(list);
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

// Sorts the names into components, host functions called and names still open, going by what they
// are resolved to now. `tokens` keeps the pairs as they were met, with repeats and reserved words;
// the other three lists end up sorted and without repeats.
ExpressionBasedComponent::Meanings ExpressionBasedComponent::getMeanings() const {
    Meanings meanings;
    // Null while there is no table. The expressions are still read then, but the extra tokens and
    // the awaited calls below, which need a lookup, add nothing.
    const SymbolTable* table = getSymbolTable().get();
    // A name that several components answer to means the one that outranks the others, as an equation reads it;
    // the collision is only warned of.
    const auto note = [&](const std::u16string& token, const ModelComponent* component) {
        meanings.tokens.emplace_back(token, component);
        switch (Expression::getSymbolResolutionStatus(token, component)) {
        case Expression::Resolution::Resolved: meanings.components.push_back(component); break;
        case Expression::Resolution::HostFunction: meanings.calls.push_back(token); break;
        case Expression::Resolution::Unresolved: meanings.open.push_back(token); break;
        case Expression::Resolution::Reserved: break;
        }
    };
    for (const Expression* expression : getExpressions()) {
        expression->forEachToken(note);
    }
    // A law's names stand for what the rate will say once it is formed.
    std::vector<std::u16string> extra;
    addExtraTokens(extra);
    for (const std::u16string& token : extra) {
        if (token.empty() || !table) continue;
        // The lookup takes the token as spelled, while the entry is noted without brackets it can
        // do without, so that one name is not listed under two spellings.
        note(withoutUnneededBrackets(token), table->lookUp(token, this).component);
    }
    // A call is one while nothing answers to its name; the text that will make it has not been formed yet.
    std::vector<std::u16string> awaited;
    addAwaitedCalls(awaited);
    for (std::u16string& call : awaited) {
        // The string may be moved out because `awaited` is not read again. A name that a component
        // answers to is left out here, and that is how a hidden call shows up in `findHiddenCall`.
        if (table && !table->lookUp(call, this).component) meanings.calls.push_back(std::move(call));
    }
    sortUnique(meanings.components);
    sortUnique(meanings.calls);
    sortUnique(meanings.open);
    return meanings;
}

// Goes by the text, unlike `getMeanings`, which goes by the resolution: a function that needs
// arguments but stands as a bare name is no call here. `meant` decides which names to leave out
// because they denote a component, so a predicate that returns false throughout yields the calls
// as written, hidden ones included.
std::vector<std::u16string> ExpressionBasedComponent::getWrittenCalls(MeantComponent meant) const {
    std::vector<std::u16string> calls;
    for (const Expression* expression : getExpressions()) {
        expression->forEachToken([&](const std::u16string& token, const ModelComponent* component) {
            if (expression->callsFunction(token) && !meant(token, component)) calls.push_back(token);
        });
    }
    std::vector<std::u16string> awaited;
    addAwaitedCalls(awaited);
    const SymbolTable* table = getSymbolTable().get();
    for (std::u16string& call : awaited) {
        // Without a table the predicate is asked with null, as for a name that nothing answers to.
        if (!meant(call, table ? table->lookUp(call, this).component : nullptr)) calls.push_back(std::move(call));
    }
    sortUnique(calls);
    return calls;
}

std::vector<std::u16string> ExpressionBasedComponent::getWrittenCalls() const {
    // The usual reading: a name that resolves to a component is not a call, however the text
    // writes it.
    return getWrittenCalls([](const std::u16string&, const ModelComponent* meaning) { return meaning != nullptr; });
}

std::vector<ModelComponent*> ExpressionBasedComponent::resolveObjectWithScopeFlag(const std::u16string& name,
                                                                                  bool all) const {
    // Has to come first, as the table is used below without a test for null.
    errorIfObjectNotInModel();
    const std::u16string token = getCanonicalParameterName(name);
    // With `all` the result holds the components that answer to the name, collisions included.
    // Otherwise it holds the one that the name means to this holder, or nothing.
    if (all) return getSymbolTable()->getComponentsForName(token, this);
    if (ModelComponent* component = getSymbolTable()->resolveSymbol(token, this)) return {component};
    return {};
}

std::vector<ModelComponent*> ExpressionBasedComponent::resolveObject(const std::u16string& name) const {
    return resolveObjectWithScopeFlag(name, false);
}

void ExpressionBasedComponent::resolveAndListen() { resolveAndListen(nullptr); }

// For use when the text of one expression has changed and the others are still resolved: their
// stored meanings are taken as they are, and `changed` alone is resolved anew.
void ExpressionBasedComponent::resolveAndListenAfterChangeOf(const Expression& changed) { resolveAndListen(&changed); }

// Resolves the expressions, sets their collision marks and replaces the set of names that the
// holder listens to. With null every expression is looked up; otherwise just `changed` is, after
// the others have been read. A pointer that is none of the holder's expressions therefore resolves
// nothing anew, but the listening is still set up again.
void ExpressionBasedComponent::resolveAndListen(const Expression* changed) {
    if (!getSymbolTable()) return;
    const SymbolTable& table = *getSymbolTable();
    // Most holders use a few names. Room for them inline spares a heap block for each list.
    constexpr std::size_t kUsual = 8;
    // The tokens are viewed where they are kept: nothing below rewrites an expression.
    boost::container::small_vector<const std::u16string*, kUsual> tokens;
    boost::container::small_vector<ModelComponent*, kUsual> meanings;
    // Runs parallel to `tokens` and `meanings` while expressions are read: index i in the three
    // lists is one occurrence of a token. The extra tokens and awaited calls further down have no
    // mark and are not entered here.
    boost::container::small_vector<bool, kUsual> collisions;
    const Expressions expressions = getExpressions();
    // Where the tokens of `changed` go among the others', so that the names are listened to in the order of the
    // expressions.
    Expression* changedExpression = nullptr;
    std::size_t changedAt = 0;
    for (Expression* expression : expressions) {
        if (expression == changed) {
            changedExpression = expression;
            // Remembers the place and puts this expression off until the others are in the lists,
            // since it may take its meanings from them.
            changedAt = tokens.size();
            continue;
        }
        if (changed) {
            // The table keeps what this one resolves to, and its collision marks, up to date.
            expression->forEachToken([&](const std::u16string& token, ModelComponent* component) {
                tokens.push_back(&token);
                meanings.push_back(component);
                collisions.push_back(expression->containsCollisionToken(token));
            });
            continue;
        }
        // Each token is looked up once, for what it means and for its collision, and both are used as found:
        // nothing below changes the table.
        const std::size_t first = tokens.size();
        expression->resolveEachToken([&](const std::u16string& token, ModelComponent*) {
            const SymbolTable::Meaning meaning = table.lookUp(token, this);
            tokens.push_back(&token);
            meanings.push_back(meaning.component);
            collisions.push_back(meaning.collides);
            return meaning.component;
        });
        // Marking waits until the visit is over, as `markCollision` may record an undo step and
        // send an event. `first` limits the loop to the tokens this expression has just added.
        for (std::size_t i = first; i < tokens.size(); ++i) markCollision(*expression, *tokens[i], collisions[i], {});
    }
    if (changedExpression) {
        // A token that another expression resolves, as a rate names the species of its equation, means what it
        // means there, collision and all, and is not looked up again.
        const std::size_t others = tokens.size();
        const auto meaningElsewhere = [&](const std::u16string& token) {
            for (std::size_t i = 0; i < others; ++i) {
                // Taken over only if the component has an entry in a symbol namespace; one without
                // an entry is looked up as usual. Only indices below `others` are searched, so
                // tokens of the changed expression do not serve as a source for each other.
                if (meanings[i] && *tokens[i] == token && SymbolNamespace::entryOf(*meanings[i])) {
                    return SymbolTable::Meaning{meanings[i], collisions[i]};
                }
            }
            return table.lookUp(token, this);
        };
        changedExpression->resolveEachToken([&](const std::u16string& token, ModelComponent*) {
            const SymbolTable::Meaning meaning = meaningElsewhere(token);
            tokens.push_back(&token);
            meanings.push_back(meaning.component);
            collisions.push_back(meaning.collides);
            return meaning.component;
        });
        for (std::size_t i = others; i < tokens.size(); ++i) {
            markCollision(*changedExpression, *tokens[i], collisions[i], {});
        }
        // Moves the block of the changed expression from the end to its place. If it comes first
        // with tokens k, S and another expression has x, y, the lists read x, y, k, S with
        // `changedAt` 0 and `others` 2, and become k, S, x, y. Both lists must turn alike to stay
        // parallel; `collisions` is no longer read and stays as it is.
        std::rotate(tokens.begin() + changedAt, tokens.begin() + others, tokens.end());
        std::rotate(meanings.begin() + changedAt, meanings.begin() + others, meanings.end());
    }
    // Declared at this level because `tokens` keeps pointers to these strings, which must live
    // until `listenOnlyTo` has been called. The same holds for `awaited`.
    std::vector<std::u16string> extra;
    addExtraTokens(extra);
    for (const std::u16string& token : extra) {
        meanings.push_back(table.resolveSymbol(token, this));
        tokens.push_back(&token);
    }
    std::vector<std::u16string> awaited;
    addAwaitedCalls(awaited);
    for (const std::u16string& call : awaited) {
        // Entered with no meaning, whatever the table would answer, because the text that makes
        // the call is not there yet. The holder still listens to the name.
        meanings.push_back(nullptr);
        tokens.push_back(&call);
    }
    // Takes the complete list, not an addition to an earlier one, so a name left out above would
    // no longer be listened to. The two spans must be equally long.
    getSymbolTable()->listenOnlyTo({tokens.data(), tokens.size()}, {meanings.data(), meanings.size()}, *this);
    getSymbolTable()->noteSyntax(*this, isSyntacticallyValid());
}

// The lighter counterpart of `resolveAndListenAfterChangeOf`: it adds the names that the changed
// text brings and does not rebuild the list. Names that have gone from the text are not withdrawn
// from the table here.
void ExpressionBasedComponent::resolveAndListenToNamesNewIn(const Expression& changed) {
    if (!getSymbolTable()) return;
    SymbolTable& table = *getSymbolTable();
    const Expressions expressions = getExpressions();
    // `changed` must be one of this holder's expressions, as the search result is dereferenced
    // without a test. The search also yields the non-const pointer that resolving needs.
    Expression& expression = **std::ranges::find(expressions, &changed);
    // What each token means, with its collision, and whether the holder listens to that already.
    struct Found {
        const std::u16string* token;
        ModelComponent* meaning;
        bool collides;
        bool heard;
    };
    boost::container::small_vector<Found, 8> found;
    // A token that another expression resolves, as a rate names the species of its equation, means what it means
    // there, collision and all; the holder listens to that already, and it is not looked up again.
    expression.resolveEachToken([&](const std::u16string& token, ModelComponent*) {
        for (const Expression* other : expressions) {
            if (other == &expression) continue;
            if (ModelComponent* meant = other->getResolvedComponent(token); meant && SymbolNamespace::entryOf(*meant)) {
                found.push_back({&token, meant, other->containsCollisionToken(token), true});
                return meant;
            }
        }
        const SymbolTable::Meaning meaning = table.lookUp(token, this);
        found.push_back({&token, meaning.component, meaning.collides, false});
        return meaning.component;
    });
    // Done after the visit and from the collected results, so that neither the marks nor the
    // listening needs a second lookup.
    for (const Found& each : found) markCollision(expression, *each.token, each.collides, {});
    for (const Found& each : found) {
        if (!each.heard) table.listenAlsoTo(*each.token, each.meaning, *this);
    }
    table.noteSyntax(*this, isSyntacticallyValid());
}

void ExpressionBasedComponent::tableSettled() {
    if (!isHeard(*this)) return resolveAndListen();
    // Must precede `resolveAndListen`, which replaces the resolutions that this list is made from.
    auto before = getLhsObj();
    resolveAndListen();
    sendLhsChangeEventIfNeeded(std::move(before));
}

// Resolves one expression token by token and adds the holder as a listener on the way, leaving the
// holder's other expressions alone. Setting the component during the visit is something
// `forEachToken` allows.
void ExpressionBasedComponent::resolveTokensInExpressionAndListen(Expression& expression) {
    if (!getSymbolTable()) return;
    expression.forEachToken([&](const std::u16string& token, const ModelComponent*) {
        expression.setResolvedComponent(token, getSymbolTable()->resolveAndListen(token, *this));
        handleCollisionScenario(expression, token);
    });
}

void ExpressionBasedComponent::handleCollisionScenario(Expression& expression, const std::u16string& token,
                                                       std::string_view property) {
    // One component answering to the name is no collision, two or more are. The mark is thus
    // recomputed from the table, and the call can clear it as well as set it.
    markCollision(expression, token, getSymbolTable()->getComponentsForName(token, this).size() > 1, property);
}

// Brings one collision mark in line with `collides`. The undo step is recorded before the mark
// changes, so that it belongs to the former state. An empty `property` changes the mark without
// recording anything.
void ExpressionBasedComponent::markCollision(Expression& expression, const std::u16string& token, bool collides,
                                             std::string_view property) {
    // A mark that is right already, or a token the text does not hold, ends it here: no undo step,
    // no event. Callers can therefore pass a token twice or after a rewrite has removed it.
    if (collides == expression.containsCollisionToken(token) || !expression.containsToken(token)) return;

    // A step that is being replayed has this closure already.
    if (!isReplaying()) recordChange(property, u"Undo collision scneario for property ");
    if (collides) {
        collisionFound(token);
        expression.addCollisionToken(token);
    } else {
        expression.removeCollisionToken(token);
    }
    sendExpressionStatusEvent();
}

// Handles the two spellings by which the text may mean the new component, its qualified key and
// its plain name. A name that the table can resolve is just tied anew. If it resolves to nothing
// now but had a meaning before, the text is rewritten to the former component's key so that it
// keeps that meaning. `replaced` is true in either case; the old and new token are filled in for a
// rewrite alone.
ExpressionBasedComponent::SubstitutionInfo ExpressionBasedComponent::updateExpressionForComponentAdded(
    Expression& expression, const ModelComponent& component, std::string_view property) {
    SymbolTable& table = *getSymbolTable();
    SubstitutionInfo result;

    const auto follow = [&](const std::u16string& token) {
        if (!property.empty()) pushPropertyChanged(*this, property);
        // The holder leaves the former component before the token is tied to the new one;
        // otherwise it would go on hearing from a component that the token no longer means.
        if (ModelComponent* former = expression.getResolvedComponent(token)) former->removeListener(this);
        expression.setResolvedComponent(token, table.resolveAndListen(token, *this));
        result.replaced = true;
    };

    const std::u16string name = bracketNameIfNotValidIdentifier(component.getName());
    // Where key and name are the same, the token is left to the second part, so it is not followed
    // twice.
    if (const std::u16string key = component.getQualifiedKey(); key != name && expression.containsToken(key)) {
        follow(key);
        handleCollisionScenario(expression, key);
        sendExpressionStatusEvent();
    }
    if (!expression.containsToken(name)) return result;

    // Read before anything below resolves the name again, as this is the last trace of what it
    // used to mean.
    const ModelComponent* former = expression.getResolvedComponent(name);
    // An undo or redo restores the texts by itself, so it rewrites none.
    if (table.resolveSymbol(name, this) || (former && isReplaying())) {
        follow(name);
    } else if (former) {
        // With a former `k` whose key is `a.k`, the text `2*k` becomes `2*a.k`, and the result is
        // {true, `k`, `a.k`}.
        result = {true, name, former->getQualifiedKey()};
        recordChange(property, u"Undo expression update for component added for property ");
        substituteAndListen(expression, {{result.oldToken, result.newToken}});
    }
    // After a replacement the change has been announced or recorded already, so the empty property
    // keeps the collision mark from adding a second step for the same edit.
    handleCollisionScenario(expression, name, result.replaced ? std::string_view() : property);
    sendExpressionStatusEvent();
    return result;
}

// Touches two kinds of token. One that meant the removed component is resolved anew and may end up
// with another component or none. One that merely has its name keeps its meaning, but its
// collision mark may go: if two components answered to `k`, one is left.
void ExpressionBasedComponent::updateExpressionForComponentRemoved(Expression& expression,
                                                                   const ModelComponent& removed) {
    const std::u16string name = bracketNameIfNotValidIdentifier(removed.getName());
    bool concerned = false;
    expression.forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (component == &removed) {
            expression.setResolvedComponent(token, getSymbolTable()->resolveAndListen(token, *this));
        } else if (token != name) {
            return;
        }
        handleCollisionScenario(expression, token);
        concerned = true;
    });
    // Sent once after the visit, however many tokens were concerned, and in addition to what
    // `markCollision` sends for a mark that changes.
    if (concerned) sendExpressionStatusEvent();
}

// Rewrites no text. A rename can leave fewer components answering to the old names, so the marks
// that exist on them are computed again; a token without a mark is passed over.
void ExpressionBasedComponent::updateExpressionForComponentNameChange(Expression& expression,
                                                                      const ModelComponent& component,
                                                                      const std::u16string& oldName,
                                                                      const std::u16string& oldQualifiedName) {
    if (!isComponentVisible(component)) return;
    for (const std::u16string* token : {&oldName, &oldQualifiedName}) {
        if (!expression.containsCollisionToken(*token)) continue;
        handleCollisionScenario(expression, *token);
        sendExpressionStatusEvent();
    }
}

ExpressionBasedComponent::SubstitutionInfo ExpressionBasedComponent::updateExpressionForParentComponentRename(
    Expression& expression, const ModelComponent& child, const std::u16string& oldQualifiedName,
    const std::u16string& newQualifiedName, std::string_view property) {
    // The child keeps its own name, so just its qualified name is replaced, and only where it
    // denotes this child. A text that does not parse is left as the user wrote it.
    if (!expression.isSyntacticallyValid() || expression.getResolvedComponent(oldQualifiedName) != &child) return {};
    recordChange(property, u"Undo update for parent component rename for property ");
    substituteAndListen(expression, {{oldQualifiedName, newQualifiedName}});
    return {true, oldQualifiedName, newQualifiedName};
}

// Returns whether the text was rewritten. The substitutions are worked out in full while the old
// resolutions still stand, because `substitute` discards them and `meaningOf` would then find
// nothing.
bool ExpressionBasedComponent::updateExpressionForRename(Expression& expression, const ModelComponent& component,
                                                         const std::u16string& newName, std::string_view property) {
    if (!expression.isSyntacticallyValid() || !expression.isComponentUsed(&component)) return false;
    recordChange(property, u"Change property ");
    const auto meaningOf = [&](const std::u16string& token) { return expression.getResolvedComponent(token); };
    substituteAndListen(expression, renameHelper(component, describeRename(component, newName), meaningOf));
    return true;
}

Rename ExpressionBasedComponent::describeRename(const ModelComponent& component, const std::u16string& newName) const {
    Rename rename = getSymbolTable()->describeRename(component, newName);
    // A reaction also avoids a name that would merely collide.
    if (getEnumType() == bcomptype::Reaction) {
        // Can turn qualifying on but not off: what the table has decided stays, and a reaction
        // adds the case where something answers to the new name already.
        rename.qualify |= !getSymbolTable()->getComponentsForName(rename.newName, this).empty();
    }
    return rename;
}

// Replaces a spelling only where it denotes the renamed component, so another component of the
// same name keeps its place in the text. If the plain and the qualified old name are equal, the
// second assignment wins and the new qualified name is used.
Expression::Substitutions ExpressionBasedComponent::renameHelper(const ModelComponent& component, const Rename& rename,
                                                                 MeaningOf meaningOf) {
    Expression::Substitutions substitutions;
    if (meaningOf(rename.oldName) == &component) {
        substitutions[rename.oldName] = rename.qualify ? rename.newQualifiedName : rename.newName;
    }
    if (meaningOf(rename.oldQualifiedName) == &component) {
        substitutions[rename.oldQualifiedName] = rename.newQualifiedName;
    }
    return substitutions;
}

bool ExpressionBasedComponent::isReplaying() const {
    // Any mode but the normal one counts as a replay, in which the recorded steps restore the
    // state and must not be recorded again.
    return TransactionFramework::TransactionManager::getInstance().getMode(*this) != TransactionFramework::Mode::Normal;
}

// To be called before the change it stands for. An empty property means that the caller wants no
// record. For others the description is completed with the property's name: `Change property ` and
// `Rule` give `Change property Rule`.
void ExpressionBasedComponent::recordChange(std::string_view property, std::u16string_view description) {
    if (property.empty()) return;
    // An equation follows its species by itself, and its text would not restore its exact coefficients.
    if (property == "Reaction") return pushPropertyChanged(*this, property);
    pushPropertyUndo(*this, property, std::u16string(description) + fl::i18n::to_ustring(property));
}

// The two steps belong together: after a substitution no token is resolved and no collision is
// marked, so the expression would mean nothing until it is resolved again.
void ExpressionBasedComponent::substituteAndListen(Expression& expression,
                                                   const Expression::Substitutions& substitutions) {
    expression.substitute(substitutions);
    resolveTokensInExpressionAndListen(expression);
}

namespace {

/// A kind as a sentence names it: the type strings of a model, a dose, a law or a unit prefix are not words for
/// users.
std::u16string kindInMessage(const ModelComponent& component) {
    switch (component.getEnumType()) {
    case bcomptype::Model: return u"model";
    case bcomptype::RepeatDose: return u"repeat dose";
    case bcomptype::ScheduleDose: return u"schedule dose";
    case bcomptype::UnitPrefix: return u"unit prefix";
    case bcomptype::ConfigurationSet: return u"configuration set";
    case bcomptype::AbstractKineticLaw:
        // Being built in is tested before the parent, so a built-in law is called that wherever it
        // is held.
        if (component.getIsBuiltIn()) return u"built-in kinetic law";
        return component.getParent() ? u"library kinetic law" : u"kinetic law";
    default: break;
    }
    const auto& words = getTypeWords();
    const auto word = std::ranges::find(words, component.getEnumType(), &TypeWord::type);
    // A type that the table of words lacks still gets a usable word, `component`.
    return word == words.end() ? u"component" : fl::i18n::to_ustring(std::string(word->word));
}

/// The name by which a message calls a component: its qualified name, or the text of a holder that has none.
std::u16string nameInMessage(const ModelComponent& component) {
    switch (component.getEnumType()) {
    // A model, the destination of a move, has no qualified name, and the libraries and the root that hold an entry
    // of a library have no names.
    case bcomptype::Model:
    case bcomptype::AbstractKineticLaw:
    case bcomptype::Unit:
    case bcomptype::UnitPrefix: return component.getName();
    default: break;
    }
    std::u16string name = component.getDisplayQualifiedName();
    // A holder without a name, such as a rule, is called by the text of its first expression. If
    // it has no expression either, the name stays empty and `describe` says that it is unnamed.
    if (const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(&component); holder && name.empty()) {
        if (const auto expressions = holder->getExpressions(); !expressions.empty()) {
            name = expressions.front()->getExpressionString();
        }
    }
    return name;
}

}  // namespace

// Gives a phrase that fits into the middle of a sentence, for instance `repeat dose 'd1'` or `an
// unnamed unit prefix`.
std::u16string describe(const ModelComponent& component) {
    switch (component.getEnumType()) {
    case bcomptype::Root: return u"the root";
    case bcomptype::Library: return u"the library";
    // A kinetic law has no name of its own: users know it by its reaction, which a copy in the making lacks.
    case bcomptype::KineticLaw:
        // Calls itself once for the parent, giving `the kinetic law of ` followed by the parent's
        // own phrase.
        if (const ModelComponent* reaction = component.getParent()) return u"the kinetic law of " + describe(*reaction);
        return u"a kinetic law";
    default: break;
    }
    const std::u16string name = nameInMessage(component);
    if (name.empty()) return u"an unnamed " + kindInMessage(component);
    return kindInMessage(component).append(u" '").append(name).append(u"'");
}

namespace {

/// The first of `calls` that the holder still writes but no longer makes, with what answers to its name now; no call
/// when none. A text that no longer writes the call, as a rate that a law has written anew, hides none.
std::pair<std::u16string, const ModelComponent*> findHiddenCall(const ExpressionBasedComponent& holder,
                                                                const std::vector<std::u16string>& calls) {
    if (calls.empty() || !holder.getSymbolTable()) return {};
    const ExpressionBasedComponent::Meanings meanings = holder.getMeanings();
    // The predicate rejects nothing, so this holds the calls as the text writes them, even where a
    // component now answers to the name.
    const std::vector<std::u16string> written =
        holder.getWrittenCalls([](const std::u16string&, const ModelComponent*) { return false; });
    for (const std::u16string& call : calls) {
        // Take a holder that called `f` in `f(x)`. While `f` is among the calls it is still made;
        // if the text has lost it, nothing hides it. Still written but no longer a call means that
        // a component has taken the name.
        if (ExpressionBasedComponent::Meanings::has(meanings.calls, call) ||
            !ExpressionBasedComponent::Meanings::has(written, call)) {
            continue;
        }
        // The component may be null even so, which `describeAnswer` words as `a component`. The
        // test for a hidden call is therefore the string, not the pointer.
        return {call, holder.getSymbolTable()->resolveSymbol(call, &holder)};
    }
    return {};
}

std::u16string describeAnswer(const ModelComponent* answer) { return answer ? describe(*answer) : u"a component"; }

}  // namespace

// Compares `sourceCalls`, collected beforehand, with what the copy makes of them where it now
// stands, so the copy has to be resolved there first. It reports the first hidden call in the
// order of the list.
void errorIfCopyHidesCalls(const ExpressionBasedComponent& copy, const std::vector<std::u16string>& sourceCalls,
                           const std::u16string& source, const std::u16string& modelName, Arrival arrival) {
    const auto [call, answer] = findHiddenCall(copy, sourceCalls);
    if (call.empty()) return;
    const std::u16string answering = describeAnswer(answer);
    if (arrival == Arrival::Paste) {
        qelError("Velorin:CopyHidesFunction", bmodel::PasteHidesFunction(source, modelName, call, answering));
    }
    qelError("Velorin:CopyHidesFunction", bmodel::CopyHidesFunction(source, modelName, call, answering));
}

// Appends the runs of ASCII letters, digits and underscores, without parsing the text. Numbers
// come along and a bracketed name falls apart: `2*[a b].k_1` gives `2`, `a`, `b` and `k_1`.
// Repeats are kept for the caller to remove.
void addNamesSpelled(std::u16string_view text, std::vector<std::u16string>& names) {
    const auto isNameCharacter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    };
    for (std::size_t start = 0; start < text.size();) {
        if (!isNameCharacter(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        names.emplace_back(text.substr(start, end - start));
        start = end;
    }
}

// Collects the names of the given objects and of what lies below them, together with the words in
// their expressions, and adds them to the `names` passed in. The result is sorted and without
// repeats.
std::vector<std::u16string> namesArrivingWith(const std::vector<const ZBCOSAPI*>& tops,
                                              std::vector<std::u16string> names) {
    // A stack of its own replaces recursion, so deep trees do not use up the call stack. The order
    // of the visit does not matter, as the names are sorted at the end.
    std::vector<const ZBCOSAPI*> pending = tops;
    while (!pending.empty()) {
        const ZBCOSAPI* object = pending.back();
        pending.pop_back();
        if (const auto* component = dynamic_cast<const ModelComponent*>(object)) names.push_back(component->getName());
        if (const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(object)) {
            for (const Expression* expression : holder->getExpressions()) {
                addNamesSpelled(expression->getExpressionString(), names);
            }
        }
        for (const ZBCOSAPI* child : object->getChildren().toVector()) pending.push_back(child);
    }
    sortUnique(names);
    return names;
}

// Has to be built before the arrivals are in the table: `getWrittenCalls` leaves out a name that a
// component already answers to, so a call hidden by then would not be noted. The object keeps
// plain pointers to the holders, which must outlive it. Without a table it stays empty and the
// checks below find nothing.
CallersOfArrivals::CallersOfArrivals(const SymbolTable* table, std::span<const std::u16string> names) {
    if (!table) return;
    for (const std::u16string& name : names) {
        for (const ExpressionBasedComponent* holder : table->findCallersOf(name)) {
            // A bare name of a function that needs arguments calls nothing, and may come to mean a component.
            if (!ExpressionBasedComponent::Meanings::has(holder->getWrittenCalls(), name)) continue;
            // A holder that calls several of the names gets one entry with a list of calls, so a
            // warning is given once for it and not once for each name.
            const auto known = std::ranges::find(callers_, holder, &decltype(callers_)::value_type::first);
            (known == callers_.end() ? callers_.emplace_back(holder, std::vector<std::u16string>{}) : *known)
                .second.push_back(name);
        }
    }
    for (auto& [holder, calls] : callers_) sortUnique(calls);
}

// To be called after the arrivals have been resolved. It goes through all the noted holders but
// names just the first hidden call of each.
void CallersOfArrivals::warnOfHiddenCalls() const {
    for (const auto& [holder, calls] : callers_) {
        const auto [call, answer] = findHiddenCall(*holder, calls);
        if (call.empty()) continue;
        kxWarningMsgId("Velorin:ComponentHidesFunction",
                       bmodel::ComponentHidesFunction(describe(*holder), call, describeAnswer(answer)));
    }
}

void CallersOfArrivals::errorIfAnyHidden(const std::u16string& copied, const std::u16string& modelName,
                                         const ModelComponent* source, Arrival arrival) const {
    for (const auto& [holder, calls] : callers_) {
        const auto [call, answer] = findHiddenCall(*holder, calls);
        if (call.empty()) continue;
        const std::u16string answering = describeAnswer(answer);
        // Without a description of what was copied, the component that now answers to the call is
        // named as the arrival.
        const std::u16string& arriving = copied.empty() ? answering : copied;
        if (arrival == Arrival::Paste) {
            qelError("Velorin:CopyHidesFunction",
                     bmodel::PasteHidesFunctionOfTarget(arriving, modelName, describe(*holder), call, answering));
        }
        // Tells whether the component that took the name has the type and name of the source, and
        // so can be spoken of as the copied one. Otherwise, as when something below the source
        // took the name, the message describes the answering component itself.
        const bool answersAsSource = source && answer && answer->getEnumType() == source->getEnumType() &&
                                     answer->getName() == source->getName();
        qelError("Velorin:CopyHidesFunction",
                 bmodel::CopyHidesFunctionOfTarget(arriving, modelName, describe(*holder), call, answering,
                                                   answersAsSource ? copied : answering));
    }
}

}  // namespace qelcos
