// Telling holders of components that are added, removed, renamed or moved.

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <ranges>

#include "core/CoreMessages.h"
#include "core/Edit.h"
#include "core/ModelWalks.h"
#include "core/SymbolTableIndex.h"
#include "host/KParseTreeUstr.h"
#include "host/Text.h"
#include "model/Model.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

using NamespaceId = SymbolTable::NamespaceId;
using ScopeFlag = SymbolTable::ScopeFlag;
using Listeners = IndexedList<SymbolTableListener>;

/// A component with the keys that it is, or was, filed under, hashed once for all the look-ups of a change. Only the
/// keys of a component that stays filed while they are used may be viewed in its entry; others are copied.
struct Filed {
    enum class Keys { Copied, Viewed };

    explicit Filed(ModelComponent& filed, Keys keys = Keys::Copied) : component(filed) {
        readKeys(keys);
        hashKeys();
    }
    /// A component that `id` has filed, with what the filing worked out, as long as that still holds: an event
    /// delivered since may have run a user's code that filed or unfiled others. Its keys are viewed.
    Filed(ModelComponent& filed, const Filing& filing, NamespaceId id) : component(filed) {
        readKeys(Keys::Viewed);
        if (!filing.holds()) {
            hashKeys();
            return;
        }
        qualifiedHash = filing.keyHash;
        plainHash = filing.plainKeyHash;
        namesakes = filing.namesakes;
        namesakesIn = id;
    }
    Filed(const Filed&) = delete;
    Filed& operator=(const Filed&) = delete;

    bool isQualified() const { return qualified != plain; }
    HashedKey qualifiedKey() const { return {qualified, qualifiedHash}; }
    HashedKey plainKey() const { return {plain, plainHash}; }

    /// The copied keys.
    const std::u16string& qualifiedCopy() const { return qualifiedCopy_; }
    const std::u16string& plainCopy() const { return plainCopy_; }

    ModelComponent& component;
    std::u16string_view qualified;
    std::u16string_view plain;
    std::size_t qualifiedHash = 0;
    std::size_t plainHash = 0;

    /// Those of namespace `namesakesIn` that share the plain key, when the filing has just listed them; else null.
    const IndexedList<ModelComponent>* namesakes = nullptr;
    NamespaceId namesakesIn = NamespaceId::None;

private:
    void readKeys(Keys keys) {
        if (const SymbolEntry* entry = SymbolNamespace::entryOf(component)) {
            qualified = entry->key;
            plain = entry->plainKey();
        }
        if (keys == Keys::Copied) {
            qualifiedCopy_ = qualified;
            plainCopy_ = plain;
            qualified = qualifiedCopy_;
            plain = plainCopy_;
        }
    }
    void hashKeys() {
        qualifiedHash = KeyHash()(qualified);
        plainHash = isQualified() ? KeyHash()(plain) : qualifiedHash;
    }

    std::u16string qualifiedCopy_;
    std::u16string plainCopy_;
};

/// Most of the components that a change looks at have no listeners, and then this costs a test alone.
inline void addAll(Listeners& listeners, const Listeners& more) {
    if (more.empty()) return;
    for (SymbolTableListener* listener : more) listeners.insertIfAbsent(listener);
}

/// Whether the component is of a kind that those who wait in the scope look for.
bool answersIn(ScopeFlag scope, const ModelComponent& component) {
    const bcomptype type = component.getEnumType();
    return scope == ScopeFlag::QuantityOrObservable || scope == SymbolTable::getScopeForType(type) ||
           (scope == ScopeFlag::Quantity && type != bcomptype::Observable) ||
           (scope == ScopeFlag::ModelParameter && type == bcomptype::Parameter);
}

void addChildrenOfType(const ZBCOSAPI& parent, bcomptype type, std::vector<ModelComponent*>& children) {
    for (ZBCOSAPI* child : parent.getChildren()) {
        auto* component = static_cast<ModelComponent*>(child);
        if (component->getEnumType() == bcomptype::KineticLaw) addChildrenOfType(*component, type, children);
        if (component->getEnumType() == type && SymbolNamespace::entryOf(*component)) children.push_back(component);
    }
}

/// The registered components whose keys begin with this one's name, in key order.
std::vector<ModelComponent*> childrenQualifiedBy(const ModelComponent& parent) {
    std::vector<ModelComponent*> children;
    if (parent.getEnumType() == bcomptype::Compartment) addChildrenOfType(parent, bcomptype::Species, children);
    if (parent.getEnumType() == bcomptype::Reaction) addChildrenOfType(parent, bcomptype::Parameter, children);
    sortByKey(children);
    return children;
}

/// To a dose or a variant, `c.s` means a component named `[c.s]` for as long as no `c` has an `s`: the name that it
/// means by such a qualified key.
std::u16string lookalikeOf(std::u16string_view key) {
    std::u16string dotted(key);
    std::erase_if(dotted, [](char16_t c) { return c == u'[' || c == u']'; });
    dotted.insert(0, 1, u'[').push_back(u']');
    return dotted;
}

/// Says nothing. It keeps the notes of a batch alive for as long as the batch has its records.
struct BatchNotes final : TransactionFramework::EventInfo {
    std::shared_ptr<void> notes;
};

}  // namespace

/// Finds and tells the holders that one change of the table concerns.
class SymbolTable::Audience {
public:
    explicit Audience(const SymbolTable& table)
        : table_(table), index_(*table.index_), bystandersConfirm_(table.model_->getSendEvents()) {}

    /// A batch merges equal records, so those who merely share the name confirm their status for its first
    /// arrival and its first departure alone. Else pasting many reactions with a `k` each would be quadratic.
    void spareBystandersARepeat(const Filed& filed, bool arrives) {
        if (!bystandersConfirm_ || !filed.isQualified()) return;
        auto confirmed = index_.confirmedInBatch.lock();
        if (!confirmed) {
            index_.confirmedInBatch = confirmed = std::make_shared<Index::Confirmations>();
            auto record = std::make_unique<BatchNotes>();
            record->notes = confirmed;
            pushEvent(*table_.model_, std::move(record));
        }
        bystandersConfirm_ = confirmed->emplace(filed.plain, arrives).second;
    }

    /// Those who listen to the component, or to another that answers to its keys.
    Listeners usersOf(const Filed& filed) const { return usersOf(filed, concernsEveryoneWithTheName(filed)); }

    /// Those who wait for the component's plain key.
    Listeners waitingForName(const Filed& filed) const {
        return waitingForName(filed, concernsEveryoneWithTheName(filed));
    }

    /// All to whom a component that has just been filed may be news.
    Listeners concernedByArrival(const Filed& filed) const {
        const bool concernsEveryone = concernsEveryoneWithTheName(filed);
        Listeners concerned = waitingForName(filed, concernsEveryone);
        if (filed.isQualified()) {
            addWaiting(concerned, filed.qualifiedKey(), filed.component);
            addUsersOfLookalike(concerned, filed.qualified);
        }
        // Added straight to the others, in the order in which `usersOf` would list them.
        addUsers(concerned, filed, concernsEveryone);
        return concerned;
    }

    /// Those of a departure: the ones who wait for its plain key, and its users.
    std::pair<Listeners, Listeners> concernedByDeparture(const Filed& filed) const {
        const bool concernsEveryone = concernsEveryoneWithTheName(filed);
        return {waitingForName(filed, concernsEveryone), usersOf(filed, concernsEveryone)};
    }

    template <class News>
    void tell(const Listeners& listeners, const News& news) {
        if (listeners.empty()) return;
        // No record is delivered, and so no user's code runs, until all have been told.
        if (!edit_) edit_ = openTransaction(*table_.model_);
        addAll(told_, listeners);
        for (SymbolTableListener* listener : listeners) news(*listener);
    }

    void tellOfArrival(const Listeners& listeners, const ModelComponent& component) {
        tell(listeners, [&](auto& listener) { listener.updateAllExpressionsForNewlyResolvedSymbols(component); });
    }

    void finish() {
        for (SymbolTableListener* listener : told_) listener->tableSettled();
        if (edit_) edit_->commit();
    }

private:
    /// `concernsEveryone` is what `concernsEveryoneWithTheName` says of the component, which a change that asks
    /// both of these works out once.
    Listeners usersOf(const Filed& filed, bool concernsEveryone) const {
        Listeners users;
        addUsers(users, filed, concernsEveryone);
        return users;
    }

    /// Adds those of `usersOf` that `users` lacks.
    void addUsers(Listeners& users, const Filed& filed, bool concernsEveryone) const {
        addAll(users, filed.component.getListeners());
        if (filed.isQualified()) addUsersOfKey(users, filed);
        if (concernsEveryone) {
            addUsersOfName(users, filed);
        } else if (auto* reaction = reactionOf(filed.component); reaction && isAttachedToName(*reaction, filed.plain)) {
            users.insertIfAbsent(reaction);
        }
    }

    Listeners waitingForName(const Filed& filed, bool concernsEveryone) const {
        Listeners waiting;
        if (concernsEveryone) {
            addWaiting(waiting, filed.plainKey(), filed.component);
        } else if (auto* reaction = reactionOf(filed.component); reaction && isParkedUnder(*reaction, filed.plain)) {
            waiting.push_back(reaction);
        }
        return waiting;
    }

    /// False when the coming or going of this component changes the meaning of its plain name for no one
    /// but its own reaction, and no one would hear the others confirm their status.
    bool concernsEveryoneWithTheName(const Filed& filed) const {
        if (filed.plain.empty()) return false;
        if (bystandersConfirm_) return true;
        switch (filed.component.getEnumType()) {
        case bcomptype::Species: {
            const auto& namesakes = namesakesOf(filed, NamespaceId::Species);
            const bool ambiguousWithoutIt = namesakes.size() >= (namesakes.contains(&filed.component) ? 3 : 2);
            return !ambiguousWithoutIt;
        }
        case bcomptype::Parameter: return !filed.isQualified();
        default: return getScopeForType(filed.component.getEnumType()) != ScopeFlag::None;
        }
    }

    /// A species and a parameter share a key when a compartment and a reaction share a name. The component's own
    /// kind is not searched: under its key there is the component itself, whose users are counted already, or no one.
    void addUsersOfKey(Listeners& users, const Filed& filed) const {
        const NamespaceId own = getNamespaceIdForComponent(filed.component);
        for (NamespaceId id : {NamespaceId::Species, NamespaceId::ReactionParameters}) {
            if (id == own) continue;
            if (const ModelComponent* component = index_[id].findByKey(filed.qualifiedKey())) {
                addAll(users, component->getListeners());
            }
        }
    }

    void addUsersOfLookalike(Listeners& users, std::u16string_view key) const {
        // Such a name is no identifier, and most models have none.
        const auto candidates = {NamespaceId::Species, NamespaceId::ModelParameters};
        if (std::ranges::none_of(candidates, [&](NamespaceId id) { return index_[id].hasBracketedNames(); })) return;
        const std::u16string dotted = lookalikeOf(key);
        for (NamespaceId id : candidates) {
            if (const ModelComponent* component = index_[id].find(dotted)) addAll(users, component->getListeners());
        }
    }

    /// Those of the reactions' parameters with the name, then of what the name means to one who has no own
    /// parameters (as `getComponentsForName` finds it), then of the species with the name.
    void addUsersOfName(Listeners& users, const Filed& filed) const {
        const auto addUsersOf = [&](const auto& components) {
            for (const ModelComponent* component : components) {
                if (component) addAll(users, component->getListeners());
            }
        };
        const HashedKey plain = filed.plainKey();
        addUsersOf(namesakesOf(filed, NamespaceId::ReactionParameters));
        // A plain key has no unneeded brackets and is no species' qualified key, so its species are its namesakes.
        const auto& species = namesakesOf(filed, NamespaceId::Species);
        addUsersOf(std::array{species.size() == 1 ? species.front() : nullptr,
                              index_[NamespaceId::Compartments].findByKey(plain),
                              index_[NamespaceId::ModelParameters].findByKey(plain)});
        // Of three or more species with one name, each is known by its qualified name alone.
        if (species.size() <= 2 || bystandersConfirm_) addUsersOf(species);
    }

    /// The components of the namespace that share the plain key of the filed one, which its filing may have listed.
    const IndexedList<ModelComponent>& namesakesOf(const Filed& filed, NamespaceId id) const {
        if (filed.namesakes && filed.namesakesIn == id) return *filed.namesakes;
        return index_[id].namesakes(filed.plainKey());
    }

    void addWaiting(Listeners& waiting, const HashedKey& name, const ModelComponent& component) const {
        for (const auto& [scope, parked] : index_.undefined.find(name)) {
            if (answersIn(scope, component)) addAll(waiting, parked.listeners);
        }
    }

    static bool isAttachedToName(const SymbolTableListener& listener, std::u16string_view plain) {
        return std::ranges::any_of(listener.attachedTo_, [&](const ModelComponent* component) {
            const SymbolEntry* entry = SymbolNamespace::entryOf(*component);
            return entry && entry->plainKey() == plain;
        });
    }

    static bool isParkedUnder(const SymbolTableListener& listener, std::u16string_view name) {
        return std::ranges::any_of(listener.parkedUnder_,
                                   [&](const ParkedName* parked) { return parked->name == name; });
    }

    const SymbolTable& table_;
    Index& index_;
    bool bystandersConfirm_;
    Listeners told_;
    TransactionPtr edit_;
};

void SymbolTable::addComponent(ModelComponent& component) {
    Filing filing;
    if (!file(component, filing) || getScopeForType(component.getEnumType()) == ScopeFlag::None) return;
    pushRecord<EventDispatcher::InUseCount>(component);
    Audience audience(*this);
    const Filed filed(component, filing, getNamespaceIdForComponent(component));
    audience.spareBystandersARepeat(filed, /*arrives=*/true);
    audience.tellOfArrival(audience.concernedByArrival(filed), component);
    audience.finish();
}

bool SymbolTable::hasHolders() const { return walks_->hasHolders(); }

void SymbolTable::addComponentBeforeHolders(ModelComponent& component) {
    if (!model_ || hasHolders()) return addComponent(component);
    Filing filing;
    if (!file(component, filing) || getScopeForType(component.getEnumType()) == ScopeFlag::None) return;
    pushRecord<EventDispatcher::InUseCount>(component);
    // No one hears of the arrival, but the batch still notes it, as it would for an audience.
    if (model_->getSendEvents()) {
        Audience(*this).spareBystandersARepeat(Filed(component, filing, getNamespaceIdForComponent(component)),
                                               /*arrives=*/true);
    }
}

void SymbolTable::removeComponent(ModelComponent& component) {
    if (!SymbolNamespace::entryOf(component)) return;
    const Filed former(component);
    unregisterSilently(component);

    Audience audience(*this);
    audience.spareBystandersARepeat(former, /*arrives=*/false);
    const auto [waiting, users] = audience.concernedByDeparture(former);
    audience.tell(users, [&](SymbolTableListener& listener) {
        listener.updateAllExpressionsForComponentRemoved(component);
        component.removeListener(&listener);
    });
    // The name may have ceased to be ambiguous.
    audience.tellOfArrival(waiting, component);
    audience.finish();
}

void SymbolTable::renameComponent(ModelComponent& component) {
    const bool belongsHere = SymbolNamespace::entryOf(component) || component.getParent();
    if (!model_ || !belongsHere || getNamespaceIdForComponent(component) == NamespaceId::None) return;
    if (index_->quietlyRenamed == &component) return refileQuietly(component);

    // A deque, as a key that is copied stays where it is.
    std::deque<Filed> former;
    former.emplace_back(component);
    for (ModelComponent* child : childrenQualifiedBy(component)) former.emplace_back(*child);

    // All keys change before anyone is told, so that an equation never finds only some of its species.
    Audience audience(*this);
    std::vector<Listeners> formerUsers;
    for (const Filed& filed : former) {
        unregisterSilently(filed.component);
        formerUsers.push_back(audience.usersOf(filed));
        registerSilently(filed.component);
    }

    for (std::size_t i = 0; i < former.size(); ++i) {
        const Filed& old = former[i];
        audience.tell(formerUsers[i], [&](SymbolTableListener& listener) {
            listener.updateAllExpressionsForComponentNameChange(old.component, old.plainCopy(), old.qualifiedCopy());
            listener.updateAllExpressionsForComponentRemoved(old.component);
        });
    }

    for (const Filed& old : former) {
        const Listeners concerned = audience.concernedByArrival(Filed(old.component, Filed::Keys::Viewed));
        for (auto* listener : old.component.getListeners().toVector()) old.component.removeListener(listener);
        audience.tellOfArrival(concerned, old.component);

        // The old name may have ceased to be ambiguous.
        audience.tell(audience.waitingForName(old), [&](SymbolTableListener& listener) {
            if (const ModelComponent* heir = resolveSymbol(old.plainCopy(), &listener)) {
                listener.updateAllExpressionsForNewlyResolvedSymbols(*heir);
            }
        });
    }
    audience.finish();
}

Rename SymbolTable::describeRename(const ModelComponent& component, const std::u16string& newName) const {
    Rename rename{bracketNameIfNotValidIdentifier(component.getName()),
                  component.getQualifiedKey(),
                  bracketNameIfNotValidIdentifier(withoutUnneededBrackets(newName)),
                  {}};
    const std::size_t qualifierLength = rename.oldQualifiedName.size() - rename.oldName.size();
    rename.newQualifiedName = rename.oldQualifiedName.substr(0, qualifierLength) + rename.newName;
    rename.qualify = isMisleadingPlainName(rename.newName, component);
    return rename;
}

bool SymbolTable::isMisleadingPlainName(const std::u16string& plainName, const ModelComponent& component) const {
    const SpeciesMatch species = findSpecies(plainName);
    return species.found && species.component != &component;
}

bool SymbolTable::answersOnlyTo(const std::u16string& key, const ModelComponent* component) const {
    const HashedKey hashed(key);
    Index& index = *index_;
    const auto isOther = [&](const ModelComponent* found) { return found && found != component; };
    for (NamespaceId id : {NamespaceId::Species, NamespaceId::ReactionParameters, NamespaceId::Compartments,
                           NamespaceId::ModelParameters, NamespaceId::Observables}) {
        const SymbolNamespace& names = index[id];
        if (names.empty()) continue;
        if (isOther(names.findByKey(hashed)) || std::ranges::any_of(names.namesakes(hashed), isOther)) return false;
    }
    if (!index.undefined.find(hashed).empty()) return false;
    if (key.find(u'.') == key.npos) return true;
    return std::ranges::none_of(std::array{NamespaceId::Species, NamespaceId::ModelParameters}, [&](NamespaceId id) {
        return index[id].hasBracketedNames() && isOther(index[id].find(lookalikeOf(key)));
    });
}

bool SymbolTable::isQuietRename(const ModelComponent& component, const Rename& rename) const {
    // A species or a model's parameter qualifies no other component's name, so its own keys are all that change.
    const NamespaceId id = getNamespaceIdForComponent(component);
    if (id != NamespaceId::Species && id != NamespaceId::ModelParameters) return false;
    if (!SymbolNamespace::entryOf(component) || rename.qualify || KParseTreeUstr::isStrTessalFcn(rename.newName)) {
        return false;
    }
    // No one else may gain or lose a meaning by the old keys or the new.
    if (!answersOnlyTo(rename.oldName, &component) || !answersOnlyTo(rename.oldQualifiedName, &component) ||
        !answersOnlyTo(rename.newName, nullptr) || !answersOnlyTo(rename.newQualifiedName, nullptr)) {
        return false;
    }
    return std::ranges::all_of(component.getListeners(), [&](const SymbolTableListener* listener) {
        return listener->canFollowQuietRename(component);
    });
}

/// A rename that its holders followed by rewriting their texts, and that they can follow back the same way, as
/// they hold the names as it wrote them. Its undo is such a rename to the old name, and its redo one to the new.
struct SymbolTable::QuietRename {
    /// In the order in which they followed the rename. They are known by their addresses alone, and only among the
    /// component's listeners, which all live: a reference to each would cost the step, and each edit after it that
    /// lets it go, a visit to each holder.
    std::vector<SymbolTableListener*> holders;
    std::u16string oldName;
    std::u16string newName;

    /// Those that still listen to the component, in that order.
    std::vector<SymbolTableListener*> liveHolders(const ModelComponent& component) const {
        std::vector<SymbolTableListener*> listening = component.getListeners().toVector();
        // A replay leaves them listed in their order or in its reverse, unless later steps moved them.
        if (listening == holders || std::equal(listening.begin(), listening.end(), holders.rbegin(), holders.rend()))
            return holders;
        std::ranges::sort(listening);
        std::vector<SymbolTableListener*> live;
        std::ranges::copy_if(holders, std::back_inserter(live), [&](SymbolTableListener* holder) {
            return std::ranges::binary_search(listening, holder);
        });
        return live;
    }
};

namespace {

/// While a rename refiles its component quietly, with the order in which its holders are to list it then; with
/// none, they keep theirs.
class QuietRefiling {
public:
    QuietRefiling(const ModelComponent*& renamed, std::vector<SymbolTableListener*>& reordered,
                  const ModelComponent& component, std::vector<SymbolTableListener*> order)
        : renamed_(renamed), reordered_(reordered) {
        renamed_ = &component;
        reordered_ = std::move(order);
    }
    QuietRefiling(const QuietRefiling&) = delete;
    QuietRefiling& operator=(const QuietRefiling&) = delete;
    ~QuietRefiling() {
        renamed_ = nullptr;
        reordered_.clear();
    }

private:
    const ModelComponent*& renamed_;
    std::vector<SymbolTableListener*>& reordered_;
};

}  // namespace

void SymbolTable::followRename(ModelComponent& component, const std::u16string& newName,
                               FunctionRef<void(UndoFunction)> setName) {
    const Rename rename = describeRename(component, newName);
    if (!isQuietRename(component, rename)) {
        updateExpressionsForRename(component, newName);
        return setName({});
    }
    // Only the component answers to its old names, so they mean it wherever they are written.
    const Expression::Substitutions renamed{{rename.oldName, rename.newName},
                                            {rename.oldQualifiedName, rename.newQualifiedName}};
    const std::vector<SymbolTableListener*> users = component.getListeners().toVector();
    // The new names then answer to the component alone as well, so where the old texts come back from the new by
    // the same rewriting, one closure takes the rename back for all, as a rename once more.
    const bool replayable =
        !KParseTreeUstr::isStrTessalFcn(rename.oldName) &&
        std::ranges::all_of(users, [&](const SymbolTableListener* user) { return user->followsReversibly(renamed); });
    // Those who wrote the plain name would have waited for the new one and joined the component first, the others
    // after them.
    std::vector<SymbolTableListener*> plain, qualifiedOnly;
    for (SymbolTableListener* user : users) {
        (user->followQuietRename(component, renamed, rename.oldName, !replayable) ? plain : qualifiedOnly)
            .push_back(user);
    }
    std::vector<SymbolTableListener*> order;
    if (!plain.empty() && !qualifiedOnly.empty()) {
        order = std::move(plain);
        order.insert(order.end(), qualifiedOnly.begin(), qualifiedOnly.end());
    }
    const QuietRefiling refiling(index_->quietlyRenamed, index_->quietlyReordered, component, std::move(order));
    if (!replayable) return setName({});
    auto steps = std::make_shared<const QuietRename>(QuietRename{users, component.getName(), newName});
    setName(replayQuietly(component, std::move(steps), /*undoing=*/true));
}

UndoFunction SymbolTable::replayQuietly(ModelComponent& component, std::shared_ptr<const QuietRename> rename,
                                        bool undoing) {
    return undoOn(component, [rename = std::move(rename), undoing](ModelComponent& live) {
        live.getSymbolTable()->replayQuietRename(live, rename, undoing);
    });
}

void SymbolTable::replayQuietRename(ModelComponent& component, const std::shared_ptr<const QuietRename>& steps,
                                    bool undoing) {
    const std::u16string& name = undoing ? steps->oldName : steps->newName;
    component.validateRestoredName(name);
    const Rename rename = describeRename(component, name);
    const Expression::Substitutions renamed{{rename.oldName, rename.newName},
                                            {rename.oldQualifiedName, rename.newQualifiedName}};
    const std::vector<SymbolTableListener*> holders = steps->liveHolders(component);
    auto edit = openTransaction(*model_);
    // The holders hear and announce what they did when each of them set its texts anew and the name was given
    // back, and list the component in the order in which they would then have joined it.
    std::vector<SymbolTableListener*> joining;
    if (undoing) {
        // The name came back first, which those who listened heard in their order; then each holder's old texts,
        // from the last holder to the first.
        for (SymbolTableListener* user : component.getListeners().toVector()) {
            user->followQuietRename(component, renamed, rename.oldName, false);
        }
        joining.assign(holders.rbegin(), holders.rend());
        const QuietRefiling refiling(index_->quietlyRenamed, index_->quietlyReordered, component, joining);
        component.nameChangeHelper(name, replayQuietly(component, steps, false));
        for (SymbolTableListener* holder : joining) holder->confirmSoleUses();
    } else {
        // The new texts came first, from the first holder to the last, which left the component unused; then the
        // name, for which those who wrote its plain form waited, and the others for its qualified one.
        std::vector<SymbolTableListener*> qualifiedOnly;
        for (SymbolTableListener* holder : holders) {
            (holder->followQuietRename(component, renamed, rename.oldName, false) ? joining : qualifiedOnly)
                .push_back(holder);
            if (holder == holders.back()) pushRecord<EventDispatcher::InUseCount>(component);
            holder->confirmSoleUses();
        }
        joining.insert(joining.end(), qualifiedOnly.begin(), qualifiedOnly.end());
        const QuietRefiling refiling(index_->quietlyRenamed, index_->quietlyReordered, component, joining);
        component.nameChangeHelper(name, replayQuietly(component, steps, true));
    }
    edit->commit();
}

void SymbolTable::refileQuietly(ModelComponent& component) {
    index_->quietlyRenamed = nullptr;
    unregisterSilently(component);
    registerSilently(component);
    if (const auto reordered = std::exchange(index_->quietlyReordered, {}); !reordered.empty()) {
        for (SymbolTableListener* user : reordered) component.removeListener(user);
        for (SymbolTableListener* user : reordered) component.addListener(user);
        return;
    }
    // The holders read the new names already. When they hear of a rename, they leave the component and join it again
    // in their order: so it keeps its list, each of them lists it last, and its use count is announced as it falls to
    // none and rises again.
    const Listeners& users = component.getListeners();
    if (users.empty()) return;
    for (SymbolTableListener* user : users) {
        user->attachedTo_.remove(&component);
        user->attachedTo_.push_back(&component);
    }
    pushRecord<EventDispatcher::InUseCount>(component);
    pushRecord<EventDispatcher::InUseCount>(component);
}

void SymbolTable::updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) {
    const std::u16string name = withoutUnneededBrackets(newName);
    keepMeaningOfHiddenParameters(component, bracketNameIfNotValidIdentifier(name));
    for (auto* listener : component.getListeners().toVector()) listener->updateExpressionsForRename(component, name);

    const std::u16string newParent = bracketNameIfNotValidIdentifier(name);
    for (ModelComponent* child : childrenQualifiedBy(component)) {
        const Filed filed(*child);
        const std::u16string newKey = newParent + u'.' + filed.plainCopy();
        for (auto* listener : child->getListeners().toVector()) {
            listener->updateAllExpressionsForParentComponentRename(component, *child, newParent, filed.qualifiedCopy(),
                                                                   newKey);
        }
    }
}

void SymbolTable::updateForMove(const ModelComponent& component, const ModelComponent& newParent) {
    const std::u16string oldKey = component.getQualifiedKey();
    std::u16string newKey = bracketNameIfNotValidIdentifier(component.getName());
    newParent.fillPartiallyQualifiedName(newKey);

    // Of a parameter's users, only variants follow it into a kinetic law.
    const bool onlyVariants = newParent.getEnumType() == bcomptype::KineticLaw;
    for (auto* listener : component.getListeners().toVector()) {
        if (onlyVariants && listener->getHolder().getEnumType() != bcomptype::Variant) continue;
        listener->updateAllExpressionsForParentComponentRename(*component.getParent(), component, {}, oldKey, newKey);
    }
}

void SymbolTable::sendExpressionStatusEventsForUnresolvedSymbols(bool all) {
    Listeners concerned;
    for (ParkedName* parked : index_->undefined.sorted()) {
        const bool wasFunction = std::exchange(parked->wasHostFunction, parked->isHostFunction());
        if (all ? !parked->wasHostFunction : parked->wasHostFunction != wasFunction)
            addAll(concerned, parked->listeners);
    }
    Audience audience(*this);
    audience.tell(concerned, [](SymbolTableListener& listener) { listener.sendExpressionStatusEvent(); });
    audience.finish();
}

namespace {

bool isOrQualifies(const ModelComponent* part, const ModelComponent& component) {
    return part == &component || (part && part->getParent() == &component) ||
           (part && part->getParent() && part->getParent()->getParent() == &component);
}

using Meanings = ExpressionBasedComponent::Meanings;

/// Whether a holder means another thing by a name than it did before a rename, with the namesake to blame: the
/// one that lost its users, or else the one that took the renamed component's. Null when neither is known.
struct MeaningChange {
    bool found = false;
    const ModelComponent* namesake = nullptr;
};

MeaningChange findMeaningChange(const Meanings& was, const Meanings& now, const ModelComponent& renamed) {
    // A name that meant nothing, unknown or ambiguous, may come to mean something, as it would if the component
    // were removed under its old name and added under its new one. A name that collides means what outranks the
    // rest, so a collision excuses no change.
    const auto gained = std::ranges::find_if(now.tokens, [&](const auto& token) {
        return token.second && !Meanings::has(was.components, token.second) && !Meanings::has(was.open, token.first);
    });
    const auto lost = std::ranges::find_if(
        was.components, [&](const ModelComponent* used) { return !Meanings::has(now.components, used); });
    MeaningChange change{gained != now.tokens.end() || lost != was.components.end()};
    if (lost != was.components.end() && !isOrQualifies(*lost, renamed)) {
        change.namesake = *lost;
    } else if (gained != now.tokens.end() && !isOrQualifies(gained->second, renamed)) {
        change.namesake = gained->second;
    }
    return change;
}

}  // namespace

std::vector<const ExpressionBasedComponent*> SymbolTable::holdersConcernedByRename(
    const ModelComponent& component, const std::u16string& plainName) const {
    // Those who use the component or its species or parameters, those who use another that answers to the new
    // name or keys, and those who call a function of that name.
    Listeners listeners;
    const auto addUsersOf = [&](const ModelComponent* used) {
        if (used) addAll(listeners, used->getListeners());
    };
    Index& index = *index_;
    const HashedKey plain(plainName);
    addUsersOf(&component);
    for (NamespaceId id : {NamespaceId::Species, NamespaceId::ReactionParameters}) {
        for (const ModelComponent* namesake : index[id].namesakes(plain)) addUsersOf(namesake);
    }
    addUsersOf(index[NamespaceId::Compartments].findByKey(plain));
    addUsersOf(index[NamespaceId::ModelParameters].findByKey(plain));
    for (const auto& [scope, parked] : index.undefined.find(plain)) addAll(listeners, parked.listeners);
    for (const ModelComponent* child : childrenQualifiedBy(component)) {
        addUsersOf(child);
        const std::u16string key = plainName + u'.' + bracketNameIfNotValidIdentifier(child->getName());
        addUsersOf(index[NamespaceId::Species].findByKey(key));
        addUsersOf(index[NamespaceId::ReactionParameters].findByKey(key));
    }

    // Doses and variants look names up in a scope of their own.
    std::vector<const ExpressionBasedComponent*> holders;
    for (const SymbolTableListener* listener : listeners) {
        if (const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(&listener->getHolder())) {
            holders.push_back(holder);
        }
    }
    return holders;
}

void SymbolTable::keepMeaningOfHiddenParameters(const ModelComponent& component, const std::u16string& plainName) {
    // A species outranks a reaction's own parameter, so a reaction that meant its parameter by the species' new
    // name now writes the parameter's qualified name. No other kind hides one that has a qualified name. A reaction
    // that writes the parameter's qualified name may mean another component by the plain one, which keeps it.
    if (component.getEnumType() != bcomptype::Species) return;
    const auto& parameters = (*index_)[NamespaceId::ReactionParameters].namesakes(HashedKey(plainName));
    for (ModelComponent* parameter : parameters.toVector()) {
        ExpressionBasedComponent* reaction = reactionOf(*parameter);
        if (!reaction || !parameter->getListeners().contains(reaction)) continue;
        if (resolveSymbol(plainName, reaction) != parameter) continue;
        reaction->updateAllExpressionsForParentComponentRename(*parameter->getParent(), *parameter, {}, plainName,
                                                               parameter->getQualifiedKey());
    }
}

bool SymbolTable::newNameAnswersToNothing(const ModelComponent& component, const std::u16string& plainName) {
    // A text that does not parse is not rewritten, and so a name that it meant may come to mean nothing. The keys
    // of a component's species or parameters are held to the whole check, which sees how each holder reads them.
    if (!allExpressionsSyntacticallyValid() || !childrenQualifiedBy(component).empty()) return false;
    return !KParseTreeUstr::isStrTessalFcn(plainName) && answersOnlyTo(plainName, nullptr);
}

SymbolTable::CallHandedOver SymbolTable::findCallHandedOverBy(const ModelComponent& species) const {
    // Where two species share a plain name, the name is ambiguous, so a holder that calls the function of that name
    // calls it. Once one of them leaves the name, it means the other, and the call would index that one.
    const SymbolEntry* entry = SymbolNamespace::entryOf(species);
    if (!entry || species.getEnumType() != bcomptype::Species) return {};
    const HashedKey plain(entry->plainKey());
    if (!KParseTreeUstr::isStrTessalFcn(plain.text())) return {};
    const auto& namesakes = (*index_)[NamespaceId::Species].namesakes(plain);
    if (namesakes.size() != 2 || !namesakes.contains(&species)) return {};
    const ModelComponent* other = namesakes.front() == &species ? namesakes.back() : namesakes.front();
    const std::u16string call(plain.text());
    // Those who call it wait for the name; those who use either species by its qualified key listen to it.
    Listeners listeners;
    for (const auto& [scope, parked] : index_->undefined.find(plain)) addAll(listeners, parked.listeners);
    addAll(listeners, species.getListeners());
    addAll(listeners, other->getListeners());
    for (const SymbolTableListener* listener : listeners) {
        const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(&listener->getHolder());
        if (holder && Meanings::has(holder->getMeanings().calls, call)) return {holder, other, call};
    }
    return {};
}

std::vector<const ExpressionBasedComponent*> SymbolTable::findCallersOf(const std::u16string& name) const {
    std::vector<const ExpressionBasedComponent*> callers;
    // Only those who wait for the name may call it. Most names are waited for by no one, and asking first whether
    // anyone does spares the look-up among the host's functions, which costs more.
    if (index_->undefined.empty()) return callers;
    const UndefinedNamespace::Scopes& scopes = index_->undefined.find(HashedKey(name));
    if (scopes.empty() || !KParseTreeUstr::isStrTessalFcn(name)) return callers;
    // A holder that waits for the name in several scopes is named once.
    Listeners parked;
    for (const auto& [scope, waiting] : scopes) addAll(parked, waiting.listeners);
    for (const SymbolTableListener* listener : parked) {
        const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(&listener->getHolder());
        if (holder && Meanings::has(holder->getMeanings().calls, name)) callers.push_back(holder);
    }
    return callers;
}

bool SymbolTable::deleteKeepsCalls(const ModelComponent& deleted) const {
    std::vector<const ModelComponent*> leaving{&deleted};
    for (const ModelComponent* child : childrenQualifiedBy(deleted)) leaving.push_back(child);
    for (const ModelComponent* species : leaving) {
        const CallHandedOver handed = findCallHandedOverBy(*species);
        if (!handed.holder) continue;
        kxWarningMsgId("Velorin:DeleteHandsOverCalls",
                       bmodel::ZB_DELETE_HANDS_OVER_CALLS(describe(deleted), describe(*handed.holder), handed.call,
                                                          describe(*handed.namesake)));
        return false;
    }
    return true;
}

void SymbolTable::renameKeepingMeanings(const ModelComponent& component, const std::u16string& newName,
                                        FunctionRef<void()> rename, const ModelComponent* destination) {
    const std::u16string name = withoutUnneededBrackets(newName);
    const std::u16string plainName = bracketNameIfNotValidIdentifier(name);
    // Leaving the old name may hand calls to a namesake, whatever answers to the new one.
    if (const CallHandedOver handed = findCallHandedOverBy(component); handed.holder && plainName != handed.call) {
        if (destination) {
            qelError("Velorin:MoveHandsOverCalls",
                     bmodel::MoveHandsOverCalls(describe(component), describe(*destination), describe(*handed.holder),
                                                handed.call, describe(*handed.namesake)));
        }
        qelError("Velorin:RenameHandsOverCalls",
                 bmodel::ZB_RENAME_HANDS_OVER_CALLS(describe(component), name, describe(*handed.holder), handed.call,
                                                    describe(*handed.namesake)));
    }
    // A rename changes what a holder means only through a component, a call or a wait that answers to the new name,
    // or through the keys of the component's species or parameters; with none, there is nothing to hold it to.
    if (newNameAnswersToNothing(component, plainName)) return rename();
    const std::u16string renamed = describe(component);
    struct Before {
        const ExpressionBasedComponent* holder;
        ExpressionBasedComponent::Meanings meanings;
        // A message quotes the holder as the user knows it, which the refused rename gives back. One without a
        // name is known by its text, which the rename may change; the others keep their names, but the renamed.
        std::u16string description;
    };
    std::vector<Before> before;
    for (const ExpressionBasedComponent* holder : holdersConcernedByRename(component, plainName)) {
        const bool keepsName = !holder->getName().empty() && holder != &component;
        before.push_back({holder, holder->getMeanings(), keepsName ? std::u16string() : describe(*holder)});
    }
    rename();

    for (const auto& [holder, was, holderDescription] : before) {
        const ExpressionBasedComponent::Meanings now = holder->getMeanings();
        // Clang 14 cannot capture a structured binding, so the lambda names what it needs.
        const auto quoted = [holder = holder, &description = holderDescription] {
            return description.empty() ? describe(*holder) : description;
        };
        for (const std::u16string& call : was.calls) {
            if (Meanings::has(now.calls, call)) continue;
            if (destination) {
                qelError("Velorin:MoveHidesFunction",
                         bmodel::ZB_MOVE_HIDES_FUNCTION(renamed, describe(*destination), quoted(), call));
            }
            qelError("Velorin:RenameHidesFunction", bmodel::ZB_RENAME_HIDES_FUNCTION(renamed, name, quoted(), call));
        }
        const MeaningChange change = findMeaningChange(was, now, component);
        if (!change.found) continue;
        const ModelComponent* namesake = change.namesake;
        if (!namesake) {
            const auto others = getComponentsForName(plainName, holder);
            const auto other = std::ranges::find_if(others, [&](auto* c) { return !isOrQualifies(c, component); });
            namesake = other == others.end() ? nullptr : *other;
        }
        if (destination) {
            const std::u16string into = describe(*destination);
            if (!namesake)
                qelError("Velorin:MoveChangesMeaning", bmodel::ZB_MOVE_CHANGES_A_MEANING(renamed, into, quoted()));
            qelError("Velorin:MoveChangesMeaning",
                     bmodel::ZB_MOVE_CHANGES_MEANING(renamed, into, quoted(), describe(*namesake)));
        }
        if (!namesake) {
            qelError("Velorin:RenameChangesMeaning", bmodel::ZB_RENAME_CHANGES_A_MEANING(renamed, name, quoted()));
        }
        qelError("Velorin:RenameChangesMeaning",
                 bmodel::ZB_RENAME_CHANGES_MEANING(renamed, name, quoted(), describe(*namesake)));
    }
}

}  // namespace qelcos
