// Resolving names, and listening to the names that an expression uses.

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include "core/DisplayName.h"
#include "core/Edit.h"
#include "core/SymbolTableIndex.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

using NamespaceId = SymbolTable::NamespaceId;
using ScopeFlag = SymbolTable::ScopeFlag;

/// A token without its unneeded brackets. One that has no brackets, as most have none, is not copied.
class Reduced {
public:
    explicit Reduced(const std::u16string& token) : text_(&token) {
        if (std::ranges::find(token, u'[') != token.end()) text_ = &copyWithoutBrackets(token);
    }
    Reduced(const Reduced&) = delete;
    Reduced& operator=(const Reduced&) = delete;

    const std::u16string& operator*() const { return *text_; }

private:
    /// Out of line, so that a token with no brackets costs its scan and no more: every look-up makes one.
    [[gnu::noinline]] const std::u16string& copyWithoutBrackets(const std::u16string& token) {
        return copy_ = withoutUnneededBrackets(token);
    }

    std::u16string copy_;
    const std::u16string* text_;
};

using ParsedName = SymbolTable::ParsedName;

ModelComponent* findInScope(const SymbolTable& table, const ParsedName& name, ScopeFlag scope) {
    const auto find = [&](const std::u16string& key, NamespaceId id) -> ModelComponent* {
        if (key.empty()) return nullptr;
        return id == NamespaceId::Species ? table.findSpecies(key).component : table.findInNamespace(key, id);
    };
    const auto findEither = [&](NamespaceId forQualified, NamespaceId forPlain) {
        ModelComponent* found = find(name.qualified, forQualified);
        return found ? found : find(name.plain, forPlain);
    };
    switch (scope) {
    case ScopeFlag::Species: return findEither(NamespaceId::Species, NamespaceId::Species);
    case ScopeFlag::AnyParameter: return findEither(NamespaceId::ReactionParameters, NamespaceId::ModelParameters);
    case ScopeFlag::Compartment: return find(name.plain, NamespaceId::Compartments);
    case ScopeFlag::ModelParameter: return find(name.plain, NamespaceId::ModelParameters);
    case ScopeFlag::Reaction: return find(name.plain, NamespaceId::Reactions);
    default: return nullptr;
    }
}

/// The components among the meanings, each once. A holder of many names is not counted, and its list grows as it
/// fills.
std::size_t countOfDistinct(std::span<ModelComponent* const> meanings) {
    constexpr std::size_t kFew = 8;
    if (meanings.size() > kFew) return 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < meanings.size(); ++i) {
        if (meanings[i] && std::find(meanings.begin(), meanings.begin() + i, meanings[i]) == meanings.begin() + i) {
            ++count;
        }
    }
    return count;
}

bool isOfType(const SymbolTableListener* listener, bcomptype type) {
    return listener && listener->getHolder().getEnumType() == type;
}

/// Only a reaction sees such parameters: any by its qualified name, its own by the plain one too.
ModelComponent* findReactionParameter(const SymbolNamespace& parameters, const HashedKey& token,
                                      const SymbolTableListener* listener) {
    if (parameters.empty() || !isOfType(listener, bcomptype::Reaction)) return nullptr;
    if (ModelComponent* qualified = parameters.findByKey(token)) return qualified;
    if (parameters.namesakes(token).empty()) return nullptr;
    std::u16string own = bracketNameIfNotValidIdentifier(listener->getHolder().getName());
    own.append(1, u'.').append(token.text());
    return parameters.findByKey(own);
}

/// `key` has no unneeded brackets.
SymbolTable::SpeciesMatch matchSpecies(const SymbolNamespace& species, const HashedKey& key) {
    if (key.text().find(u'.') != key.text().npos) {
        if (ModelComponent* qualified = species.findByKey(key)) return {true, qualified};
    }
    const auto& namesakes = species.namesakes(key);
    return {!namesakes.empty(), namesakes.size() == 1 ? namesakes.front() : nullptr};
}

ScopeFlag parkingScope(const SymbolTableListener& listener) {
    return isOfType(&listener, bcomptype::Observable) ? ScopeFlag::QuantityOrObservable : ScopeFlag::Quantity;
}

}  // namespace

ParsedName SymbolTable::parseName(const std::u16string& name, bool allowDisplayName) {
    if (!allowDisplayName) return {{}, withoutUnneededBrackets(name)};
    const ParsedDisplayName parsed = parseDisplayName(name);
    ParsedName keys{{}, bracketNameIfNotValidIdentifier(parsed.singleName)};
    if (!parsed.qualifier.empty()) {
        keys.qualified =
            bracketNameIfNotValidIdentifier(parsed.qualifier) + u'.' + bracketNameIfNotValidIdentifier(parsed.name);
    }
    return keys;
}

bool SymbolTable::contains(const std::u16string& name, NamespaceId id) const {
    if (id == NamespaceId::Undefined) return !index_->undefined.find(name).empty();
    return findInNamespace(name, id) != nullptr;
}

ModelComponent* SymbolTable::findInNamespace(const std::u16string& name, NamespaceId id) const {
    // Many models have no component of some kinds, and a name need not be hashed to be absent from them.
    if (id >= NamespaceId::Undefined || (*index_)[id].empty()) return nullptr;
    return (*index_)[id].find(name);
}

ModelComponent* SymbolTable::findReactionParameterByPQN(const std::u16string& key) const {
    return findByQualifiedKey(key, NamespaceId::ReactionParameters);
}

ModelComponent* SymbolTable::findByQualifiedKey(const std::u16string& key, NamespaceId id) const {
    if (id >= NamespaceId::Undefined || (*index_)[id].empty()) return nullptr;
    return (*index_)[id].findByKey(key);
}

SymbolTable::SpeciesMatch SymbolTable::findSpecies(const std::u16string& name) const {
    const Reduced key(name);
    return matchSpecies((*index_)[NamespaceId::Species], *key);
}

ModelComponent* SymbolTable::findSpeciesMadeAmbiguousBy(const ModelComponent& newcomer) const {
    const SymbolEntry* entry = SymbolNamespace::entryOf(newcomer);
    if (!entry || newcomer.getEnumType() != bcomptype::Species) return nullptr;
    const auto& namesakes = (*index_)[NamespaceId::Species].namesakes(HashedKey(entry->plainKey()));
    if (namesakes.size() != 2 || !namesakes.contains(&newcomer)) return nullptr;
    return namesakes.front() == &newcomer ? namesakes.back() : namesakes.front();
}

// The look-ups below hash the token once for all the namespaces that they probe.

ModelComponent* SymbolTable::resolveSymbol(const std::u16string& token, const SymbolTableListener* listener) const {
    const Reduced reduced(token);
    const HashedKey key(*reduced);
    Index& index = *index_;
    if (const SpeciesMatch species = matchSpecies(index[NamespaceId::Species], key); species.found) {
        return species.component;
    }
    if (auto* own = findReactionParameter(index[NamespaceId::ReactionParameters], key, listener)) return own;
    if (auto* compartment = index[NamespaceId::Compartments].findByKey(key)) return compartment;
    if (auto* parameter = index[NamespaceId::ModelParameters].findByKey(key)) return parameter;
    return isOfType(listener, bcomptype::Observable) ? index[NamespaceId::Observables].findByKey(key) : nullptr;
}

std::vector<ModelComponent*> SymbolTable::getComponentsForName(const std::u16string& token,
                                                               const SymbolTableListener* listener) const {
    const Reduced reduced(token);
    const HashedKey key(*reduced);
    Index& index = *index_;
    std::vector<ModelComponent*> components;
    for (ModelComponent* candidate :
         {matchSpecies(index[NamespaceId::Species], key).component,
          findReactionParameter(index[NamespaceId::ReactionParameters], key, listener),
          index[NamespaceId::Compartments].findByKey(key), index[NamespaceId::ModelParameters].findByKey(key)}) {
        if (candidate) components.push_back(candidate);
    }
    return components;
}

SymbolTable::Meaning SymbolTable::lookUp(const std::u16string& token, const SymbolTableListener* listener) const {
    const Reduced reduced(token);
    const HashedKey key(*reduced);
    Index& index = *index_;
    const SpeciesMatch species = matchSpecies(index[NamespaceId::Species], key);
    ModelComponent* own = findReactionParameter(index[NamespaceId::ReactionParameters], key, listener);
    ModelComponent* compartment = index[NamespaceId::Compartments].findByKey(key);
    ModelComponent* parameter = index[NamespaceId::ModelParameters].findByKey(key);
    const int answers =
        (species.component != nullptr) + (own != nullptr) + (compartment != nullptr) + (parameter != nullptr);
    Meaning meaning{nullptr, answers > 1};
    if (species.found) {
        meaning.component = species.component;
    } else if (ModelComponent* other = own ? own : compartment ? compartment : parameter) {
        meaning.component = other;
    } else if (isOfType(listener, bcomptype::Observable)) {
        meaning.component = index[NamespaceId::Observables].findByKey(key);
    }
    return meaning;
}

ModelComponent* SymbolTable::resolve(const std::u16string& name, ScopeFlag scope, bool allowDisplayName) const {
    return findInScope(*this, parseName(name, allowDisplayName), scope);
}

ModelComponent* SymbolTable::resolveAndListen(const std::u16string& token, SymbolTableListener& listener) {
    ModelComponent* component = resolveSymbol(token, &listener);
    if (component) {
        component->addListener(&listener);
    } else {
        index_->undefined.addListener(*Reduced(token), parkingScope(listener), listener);
    }
    return component;
}

ModelComponent* SymbolTable::resolveAndListenInScope(const std::u16string& name, ScopeFlag scope, bool allowDisplayName,
                                                     SymbolTableListener& listener) {
    const ParsedName keys = parseName(name, allowDisplayName);
    if (scope == ScopeFlag::None || (keys.qualified.empty() && keys.plain.empty())) return nullptr;
    if (ModelComponent* component = findInScope(*this, keys, scope)) {
        component->addListener(&listener);
        return component;
    }
    if (!keys.plain.empty()) index_->undefined.addListener(keys.plain, scope, listener);
    if (!keys.qualified.empty() && (scope == ScopeFlag::Species || scope == ScopeFlag::AnyParameter)) {
        index_->undefined.addListener(keys.qualified, scope, listener);
    }
    return nullptr;
}

void SymbolTable::stopWaitingFor(const std::u16string& key, ScopeFlag scope, SymbolTableListener& listener) {
    if (ParkedName* parked = index_->undefined.find(key, scope)) UndefinedNamespace::removeListener(*parked, listener);
}

void SymbolTable::listenAlsoTo(const std::u16string& token, ModelComponent* meaning, SymbolTableListener& listener) {
    if (meaning) return meaning->addListener(&listener);
    index_->undefined.addListener(*Reduced(token), parkingScope(listener), listener);
}

void SymbolTable::listenOnlyTo(std::span<const std::u16string* const> tokens, std::span<ModelComponent* const> meanings,
                               SymbolTableListener& listener) {
    // What the listener listens to for token `i`.
    const auto listen = [&](std::size_t i) -> const void* {
        if (ModelComponent* component = meanings[i]) {
            component->addListener(&listener);
            return component;
        }
        return &index_->undefined.addListener(*Reduced(*tokens[i]), parkingScope(listener), listener);
    };
    // A holder that listens to nothing yet, as each holder of a copied model, has nothing to leave, and takes
    // the one block that its components need. A block has room for a few more, so that a reaction that joins
    // with the species of its equation alone keeps it when its rate names a constant and an enzyme.
    if (listener.attachedTo_.empty() && listener.parkedUnder_.empty()) {
        constexpr std::size_t kLeastBlock = 4;
        if (const std::size_t count = countOfDistinct(meanings); count > 1) {
            listener.attachedTo_.reserve(std::max(count, kLeastBlock));
        }
        for (std::size_t i = 0; i < tokens.size(); ++i) listen(i);
        return;
    }

    // Nor has one that waits for no name and still means every component that it listens to, as a reaction whose
    // first rate names its equation's species and more.
    const auto isMeant = [&](const ModelComponent* component) {
        return std::ranges::find(meanings, component) != meanings.end();
    };
    if (listener.parkedUnder_.empty() &&
        std::all_of(listener.attachedTo_.begin(), listener.attachedTo_.end(), isMeant)) {
        for (std::size_t i = 0; i < tokens.size(); ++i) listen(i);
        return;
    }

    // A holder uses a few names as a rule, and these lists then need no heap block.
    constexpr std::size_t kUsual = 8;
    const boost::container::small_vector<ModelComponent*, kUsual> formerComponents(listener.attachedTo_.begin(),
                                                                                   listener.attachedTo_.end());
    const boost::container::small_vector<ParkedName*, kUsual> formerNames(listener.parkedUnder_.begin(),
                                                                          listener.parkedUnder_.end());

    boost::container::small_vector<const void*, kUsual> kept;
    for (std::size_t i = 0; i < tokens.size(); ++i) kept.push_back(listen(i));
    std::ranges::sort(kept);
    const auto isKept = [&](const void* target) { return std::ranges::binary_search(kept, target); };

    for (ParkedName* parked : formerNames) {
        if (!isKept(parked)) UndefinedNamespace::removeListener(*parked, listener);
    }
    for (ModelComponent* component : formerComponents) {
        if (!isKept(component)) component->removeListener(&listener);
    }
}

}  // namespace qelcos
