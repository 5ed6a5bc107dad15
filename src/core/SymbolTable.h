#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adt/IndexedList.h"
#include "core/ComponentType.h"
#include "core/FunctionRef.h"

namespace qelcos {

class ExpressionBasedComponent;
struct Filing;
class Model;
class ModelComponent;
class ModelWalks;
class SymbolTableListener;

namespace TransactionFramework {
class UndoFunction;
}

/// A coming rename, as tokens: bracketed where need be, the qualified ones in key form.
struct Rename {
    std::u16string oldName;
    std::u16string oldQualifiedName;
    std::u16string newName;
    std::u16string newQualifiedName;

    /// The new plain name will not do for the component: write the qualified one in its place.
    bool qualify = false;
};

/// The names of one model. Holders that use a name are told when its meaning changes.
///
/// A component is filed under its qualified key and its bracketed plain name. The table owns neither
/// components nor listeners, and a destroyed one is in none of its sets. A listener stops listening
/// through its own `detachListeners`.
class SymbolTable {
public:
    enum class NamespaceId {
        Species,
        Compartments,
        ModelParameters,
        ReactionParameters,
        Reactions,
        Variants,
        Doses,
        Observables,
        ConfigSets,
        Undefined,
        None
    };

    enum class ScopeFlag {
        Species,
        Compartment,
        ModelParameter,
        AnyParameter,
        Quantity,
        Observable,
        QuantityOrObservable,
        Reaction,
        None
    };

    static NamespaceId getNamespaceIdForComponent(const ModelComponent& component);
    static ScopeFlag getScopeForType(bcomptype type);

    /// The keys that a name may stand for. Either may be empty.
    struct ParsedName {
        std::u16string qualified;
        std::u16string plain;
    };
    static ParsedName parseName(const std::u16string& name, bool allowDisplayName);

    /// `walks` are the model's, which holds the table; both are null for a table of no model.
    SymbolTable(Model* model, const ModelWalks* walks);
    ~SymbolTable();

    Model* getModel() const { return model_; }
    const ModelWalks& getWalks() const { return *walks_; }

    /// For a model that is being destroyed, before its children are: forgets everything and tells no one.
    void clearModel();

    /// Forgets every component and every name that is waited for, and tells no one: where a rebuild begins.
    void clear();

    /// Files the component where it belongs, if it may be filed there now, and tells no one. True when it was
    /// filed.
    bool registerSilently(ModelComponent& component);

    /// All that can be seen of rebuilding a table that is right already: default names count from 1 again,
    /// and, while the model sends events, every use count, status and rate is announced.
    void actAsRebuilt();

    /// Room for `count` more components of a namespace, for a caller that is about to file them one by one.
    void reserve(NamespaceId id, std::size_t count);

    /// Registers the component and tells the holders concerned. Nothing happens when its key is taken.
    void addComponent(ModelComponent& component);

    /// The same, without looking for holders to tell while the model has none, as when a copy or a load fills a
    /// new model with its quantities before its reactions, rules and the others that use their names.
    void addComponentBeforeHolders(ModelComponent& component);

    /// Unregisters it, whatever its name and parent have become since. Nothing happens if it is not registered.
    void removeComponent(ModelComponent& component);

    /// Files the component, and its species or parameters, anew after its name or its parent has changed.
    /// The table remembers the old keys.
    void renameComponent(ModelComponent& component);

    /// `name` is a qualified key or a bracketed plain name.
    bool contains(const std::u16string& name, NamespaceId id) const;

    /// Whether a component of a kind that must not share a name with an observable has this one's.
    bool isObservableNameRivalled(const ModelComponent& observable) const;

    /// Raises if a component of that kind cannot take the name, once trimmed, under that parent.
    void errorIfDuplicateName(const std::u16string& name, bcomptype type, const ModelComponent* parent) const;
    /// The same for a name that the caller has just looked up under the parent and found free.
    void errorIfDuplicateNameOfFree(const std::u16string& name, bcomptype type) const;

    /// The first of the component's name, `name_1`, `name_2`, ... that is free under all the parents.
    std::u16string getCopyName(const ModelComponent& component,
                               const std::vector<const ModelComponent*>& parents) const;

    /// The first of `name`, `name_1`, `name_2`, ... that no quantity, observable or unresolved token uses.
    std::u16string getUnusedName(const std::u16string& name) const;

    /// The next free `Reaction_n`; empty for any other namespace.
    std::u16string getDefaultName(NamespaceId id);

    /// By qualified key, else the earliest with that bracketed plain name; null when there is none.
    ModelComponent* findInNamespace(const std::u16string& name, NamespaceId id) const;
    ModelComponent* findReactionParameterByPQN(const std::u16string& key) const;

    /// By qualified key alone; null when there is none.
    ModelComponent* findByQualifiedKey(const std::u16string& key, NamespaceId id) const;

    /// `found` without a component means that several species have the name.
    struct SpeciesMatch {
        bool found = false;
        ModelComponent* component = nullptr;
    };
    SpeciesMatch findSpecies(const std::u16string& name) const;

    /// What a token means to `listener`, which may be null: a species, else a reaction's own parameter, a
    /// compartment, a model parameter or an observable's observable. Null when unknown or ambiguous.
    ModelComponent* resolveSymbol(const std::u16string& token, const SymbolTableListener* listener) const;

    /// Every quantity that answers to the token, in that order.
    std::vector<ModelComponent*> getComponentsForName(const std::u16string& token,
                                                      const SymbolTableListener* listener) const;

    /// What `resolveSymbol` and `getComponentsForName` would say of a token, found in one pass.
    struct Meaning {
        ModelComponent* component = nullptr;

        /// Several quantities answer to the token.
        bool collides = false;
    };
    Meaning lookUp(const std::u16string& token, const SymbolTableListener* listener) const;

    /// The component that `name` means inside `scope`; null when unknown or ambiguous.
    ModelComponent* resolve(const std::u16string& name, ScopeFlag scope, bool allowDisplayName) const;

    /// These resolve as above. The listener joins the result, or else waits for the name.
    ModelComponent* resolveAndListen(const std::u16string& token, SymbolTableListener& listener);
    ModelComponent* resolveAndListenInScope(const std::u16string& name, ScopeFlag scope, bool allowDisplayName,
                                            SymbolTableListener& listener);

    /// For a holder of many names, which cannot afford to leave them all when one changes.
    void stopWaitingFor(const std::u16string& key, ScopeFlag scope, SymbolTableListener& listener);

    /// Has the listener listen to these tokens and to nothing else. It never leaves what it keeps. `meanings`
    /// holds what each token resolves to for the listener, as the table stands.
    void listenOnlyTo(std::span<const std::u16string* const> tokens, std::span<ModelComponent* const> meanings,
                      SymbolTableListener& listener);

    /// Has the listener listen to this token too, as it goes on listening to all else that it does. `meaning` is
    /// what the token resolves to for the listener, as the table stands.
    void listenAlsoTo(const std::u16string& token, ModelComponent* meaning, SymbolTableListener& listener);

    /// Has holders of unresolved names send their status: all whose name is no host function, or only
    /// those whose name has become one or ceased to be one.
    void sendExpressionStatusEventsForUnresolvedSymbols(bool all);

    /// Whether every reaction, rule, event and observable parses. It looks only at those reported below.
    bool allExpressionsSyntacticallyValid();
    void noteSyntax(ExpressionBasedComponent& holder, bool parses);

    /// Whether a text that writes the plain name for the component would mean another species, or several. It
    /// must then write the component's qualified key.
    bool isMisleadingPlainName(const std::u16string& plainName, const ModelComponent& component) const;

    /// The species that alone had the plain name of `newcomer`, a species just filed, which now makes it ambiguous.
    /// Null when there was none or several.
    ModelComponent* findSpeciesMadeAmbiguousBy(const ModelComponent& newcomer) const;

    /// `qualify` is set when the new plain name will be misleading.
    Rename describeRename(const ModelComponent& component, const std::u16string& newName) const;

    /// Runs `rename`, which gives the component the new name and has the holders rewrite their texts. Raises, naming
    /// the cause, when a holder that the rename concerns then means something else by a name, or reads a call as a
    /// reference; the caller's transaction then rolls back. `destination` is where a move takes the component, so
    /// that the error speaks of the move.
    void renameKeepingMeanings(const ModelComponent& component, const std::u16string& newName,
                               FunctionRef<void()> rename, const ModelComponent* destination = nullptr);

    /// Whether deleting the component, and the species that it holds, leaves every call a call. Warns, naming the
    /// holder whose calls another species would take, when it does not.
    bool deleteKeepsCalls(const ModelComponent& deleted) const;

    /// The holders that call the function of that name, for which nothing answers to it yet. Empty for a name that
    /// is no function's.
    std::vector<const ExpressionBasedComponent*> findCallersOf(const std::u16string& name) const;

    /// Has the holders follow the component's coming rename, which `setName` then makes. Where nothing but the
    /// component answers to its names, old and new, and every holder can follow by rewriting its texts, they do so
    /// and are told nothing more; else they follow as `updateExpressionsForRename` has them. `setName` is given
    /// the closure that takes the rename back, or an empty one where giving the old name back will do.
    void followRename(ModelComponent& component, const std::u16string& newName,
                      FunctionRef<void(TransactionFramework::UndoFunction)> setName);

    /// These have the holders rewrite their texts. Call them before the name or the parent changes.
    void updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName);
    void updateForMove(const ModelComponent& component, const ModelComponent& newParent);

    /// A line of a dump: a key or a plain name; "pqn", "name" or the scope that waits for it; its component, null
    /// for a name that is waited for; and who listens or waits.
    struct DumpRow {
        std::u16string_view symbol;
        const char* type;
        const ModelComponent* component;
        const IndexedList<SymbolTableListener>* listeners;
    };
    struct DumpSection {
        const char* field;
        std::vector<DumpRow> rows;
    };

    /// Two dumps of the whole table, sorted by key. The sections are the namespaces and then "undefined", for
    /// the names that are waited for; their rows view the table as it stands.
    std::vector<DumpSection> dump() const;
    void print(std::ostream& out) const;

private:
    struct Index;
    class Audience;

    /// `registerSilently`, which tells the caller what the filing worked out.
    bool file(ModelComponent& component, Filing& filing);
    void unregisterSilently(ModelComponent& component);
    bool isNameTaken(const std::u16string& plainKey, bcomptype type, const ModelComponent* parent) const;
    bool clashesWithObservable(const std::u16string& plainKey, bcomptype type) const;
    void errorIfObservableClash(const std::u16string& plainKey, std::u16string_view bare, bcomptype type) const;
    bool hasHolders() const;
    std::vector<const ExpressionBasedComponent*> holdersConcernedByRename(const ModelComponent& component,
                                                                          const std::u16string& plainName) const;
    void keepMeaningOfHiddenParameters(const ModelComponent& component, const std::u16string& plainName);
    bool answersOnlyTo(const std::u16string& key, const ModelComponent* component) const;
    bool isQuietRename(const ModelComponent& component, const Rename& rename) const;
    bool newNameAnswersToNothing(const ModelComponent& component, const std::u16string& plainName);

    /// A holder that calls the function of a species' plain name, which only it and `namesake` answer to, so that
    /// the call would read as `namesake` once the species leaves the name. Null holder when there is none.
    struct CallHandedOver {
        const ExpressionBasedComponent* holder = nullptr;
        const ModelComponent* namesake = nullptr;
        std::u16string call;
    };
    CallHandedOver findCallHandedOverBy(const ModelComponent& species) const;
    void refileQuietly(ModelComponent& component);

    struct QuietRename;
    static TransactionFramework::UndoFunction replayQuietly(ModelComponent& component,
                                                            std::shared_ptr<const QuietRename> rename, bool undoing);
    void replayQuietRename(ModelComponent& component, const std::shared_ptr<const QuietRename>& rename, bool undoing);

    Model* model_;
    const ModelWalks* walks_;
    std::unique_ptr<Index> index_;
};

}  // namespace qelcos
