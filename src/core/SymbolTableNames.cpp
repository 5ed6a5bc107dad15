// Whether a name is free, and making free names for copies and new components.

#include <algorithm>

#include "core/CoreMessages.h"
#include "core/SymbolTableIndex.h"
#include "host/Text.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

using NamespaceId = SymbolTable::NamespaceId;

/// A kind whose names must be unique, with its refusal of one that is not.
struct UniqueKind {
    bcomptype type;
    NamespaceId id;
    const char* error;
    resource_core::MessageKey<1> message;
};

constexpr auto kUniqueKinds = std::to_array<UniqueKind>({
    {bcomptype::Species, NamespaceId::Species, "Velorin:SPECIES_DUPLICATENAME", bmodel::ZB_SPECIES_DUPLICATENAME},
    {bcomptype::Parameter, NamespaceId::ModelParameters, "Velorin:PARAMETER_DUPLICATENAME",
     bmodel::ZB_PARAMETER_DUPLICATENAME},
    {bcomptype::Compartment, NamespaceId::Compartments, "Velorin:COMPARTMENT_DUPLICATE_NAME",
     bmodel::ZB_COMPARTMENT_DUPLICATE_NAME},
    {bcomptype::Reaction, NamespaceId::Reactions, "Velorin:DuplicateReactionName", bmodel::ZB_DUPLICATE_REACTION_NAME},
    {bcomptype::Variant, NamespaceId::Variants, "Velorin:VariantWithNameExists", bmodel::ZB_PATCH_WITH_NAME_EXISTS},
    {bcomptype::RepeatDose, NamespaceId::Doses, "Velorin:DOSE_WITH_NAME_EXISTS", bmodel::ZB_DOSE_WITH_NAME_EXISTS},
    {bcomptype::ScheduleDose, NamespaceId::Doses, "Velorin:DOSE_WITH_NAME_EXISTS", bmodel::ZB_DOSE_WITH_NAME_EXISTS},
    {bcomptype::ConfigurationSet, NamespaceId::ConfigSets, "Velorin:ConfigSetNameClash",
     bmodel::ZB_MODEL_CONFIG_SET_NAMECLASH},
    {bcomptype::Observable, NamespaceId::Observables, "Velorin:OBSERVABLE_WITH_NAME_EXISTS",
     bmodel::ZB_OBSERVABLE_WITH_NAME_EXISTS},
});

constexpr std::array kRivalsOfObservables{NamespaceId::Compartments,
                                          NamespaceId::Species,
                                          NamespaceId::ModelParameters,
                                          NamespaceId::Reactions,
                                          NamespaceId::ReactionParameters,
                                          NamespaceId::Variants,
                                          NamespaceId::Doses};

const UniqueKind* findUniqueKind(bcomptype type) {
    const auto kind = std::ranges::find(kUniqueKinds, type, &UniqueKind::type);
    return kind == kUniqueKinds.end() ? nullptr : &*kind;
}

/// All that decides which names `getCopyName` takes under one parent, but the table's keys: the parent's kind
/// and the start of the keys filed under it.
std::u16string judgeUnder(const ModelComponent* parent) {
    if (!parent) return u"-;";
    std::u16string prefix = u"x";
    parent->fillPartiallyQualifiedName(prefix);
    prefix.pop_back();
    return std::u16string(1, static_cast<char16_t>(parent->getEnumType()))
        .append(fl::i18n::to_ustring(std::to_string(prefix.size())))
        .append(1, u':')
        .append(prefix);
}

/// The judge of a search for a component of that kind under all the parents, and one for each parent alone,
/// which takes every name that the search takes: a name is free under all of them only if it is under each.
std::vector<std::u16string> judgesOfCopyName(bcomptype type, const std::vector<const ModelComponent*>& parents) {
    const std::u16string kind(1, static_cast<char16_t>(type));
    std::vector<std::u16string> judges{kind};
    for (const ModelComponent* parent : parents) {
        const std::u16string under = judgeUnder(parent);
        judges.front() += under;
        if (parents.size() > 1) judges.push_back(kind + under);
    }
    return judges;
}

}  // namespace

bool SymbolTable::isNameTaken(const std::u16string& plainKey, bcomptype type, const ModelComponent* parent) const {
    const bool inLaw = type == bcomptype::Parameter && parent && parent->getEnumType() != bcomptype::Model;
    if (!inLaw && type != bcomptype::Species) {
        const UniqueKind* kind = findUniqueKind(type);
        return kind && contains(plainKey, kind->id);
    }
    if (!parent) return false;
    // Kept from one check to the next, so that it seldom needs a new block.
    static std::u16string kept;
    std::u16string& key = kept;
    key.assign(plainKey);
    parent->fillPartiallyQualifiedName(key);
    return (*index_)[inLaw ? NamespaceId::ReactionParameters : NamespaceId::Species].findByKey(key) != nullptr;
}

bool SymbolTable::clashesWithObservable(const std::u16string& plainKey, bcomptype type) const {
    if (type != bcomptype::Observable) {
        return type != bcomptype::ConfigurationSet && contains(plainKey, NamespaceId::Observables);
    }
    return std::ranges::any_of(kRivalsOfObservables, [&](NamespaceId id) { return contains(plainKey, id); });
}

bool SymbolTable::isObservableNameRivalled(const ModelComponent& observable) const {
    // A reaction copied into a model brings its law's parameters along, whatever the model's observables are
    // called, and the model must load as it was saved.
    const std::u16string plainKey = bracketNameIfNotValidIdentifier(observable.getName());
    return std::ranges::any_of(kRivalsOfObservables, [&](NamespaceId id) {
        return id != NamespaceId::ReactionParameters && contains(plainKey, id);
    });
}

void SymbolTable::errorIfDuplicateName(const std::u16string& name, bcomptype type, const ModelComponent* parent) const {
    const UniqueKind* kind = findUniqueKind(type);
    if (!kind) return;
    const std::u16string_view bare = trimmedView(name);
    const std::u16string plainKey = bracketNameIfNotValidIdentifier(bare);
    if (isNameTaken(plainKey, type, parent)) qelError(kind->error, kind->message(std::u16string(bare)));
    errorIfObservableClash(plainKey, bare, type);
}

void SymbolTable::errorIfDuplicateNameOfFree(const std::u16string& name, bcomptype type) const {
    // Most models have no observables, and then no name of another kind can clash with one.
    if (!findUniqueKind(type) || (type != bcomptype::Observable && (*index_)[NamespaceId::Observables].empty())) {
        return;
    }
    const std::u16string_view bare = trimmedView(name);
    errorIfObservableClash(bracketNameIfNotValidIdentifier(bare), bare, type);
}

void SymbolTable::errorIfObservableClash(const std::u16string& plainKey, std::u16string_view bare,
                                         bcomptype type) const {
    if (!clashesWithObservable(plainKey, type)) return;
    if (type == bcomptype::Observable)
        qelError("Velorin:OBSERVABLE_DUPLICATENAME", bmodel::ZB_OBSERVABLE_DUPLICATENAME(bare));
    qelError("Velorin:OBSERVABLE_WITH_NAME_EXISTS", bmodel::ZB_OBSERVABLE_WITH_NAME_EXISTS(bare));
}

std::u16string SymbolTable::getCopyName(const ModelComponent& component,
                                        const std::vector<const ModelComponent*>& parents) const {
    const bcomptype type = component.getEnumType();
    const auto judges = [&] { return judgesOfCopyName(type, parents); };
    return index_->copyNames.firstFree(component.getName(), judges, [&](const std::u16string& candidate) {
        const std::u16string plainKey = bracketNameIfNotValidIdentifier(candidate);
        const auto isTakenUnder = [&](const ModelComponent* parent) { return isNameTaken(plainKey, type, parent); };
        return std::ranges::none_of(parents, isTakenUnder) && !clashesWithObservable(plainKey, type);
    });
}

std::u16string SymbolTable::getUnusedName(const std::u16string& name) const {
    static constexpr std::array kUsers{NamespaceId::Species,         NamespaceId::Compartments,
                                       NamespaceId::ModelParameters, NamespaceId::ReactionParameters,
                                       NamespaceId::Observables,     NamespaceId::Undefined};
    // No copy's search is judged by the empty text.
    return index_->copyNames.firstFree(
        name, [] { return std::vector<std::u16string>(1); },
        [&](const std::u16string& candidate) {
            const std::u16string token = bracketNameIfNotValidIdentifier(candidate);
            return std::ranges::none_of(kUsers, [&](NamespaceId id) { return contains(token, id); });
        });
}

std::u16string SymbolTable::getDefaultName(NamespaceId id) {
    if (id != NamespaceId::Reactions) return {};
    return index_->defaultNames.next([this](const std::u16string& name) {
        return contains(name, NamespaceId::Reactions) || contains(name, NamespaceId::Observables);
    });
}

}  // namespace qelcos
