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

/// All that decides which names `getCopyName` takes, but the table's keys: the kind, and the kind of each parent
/// with the start of the keys filed under it.
std::u16string judgeOfCopyName(bcomptype type, const std::vector<const ModelComponent*>& parents) {
    std::u16string judge(1, static_cast<char16_t>(type));
    for (const ModelComponent* parent : parents) {
        if (!parent) {
            judge += u"-;";
            continue;
        }
        std::u16string prefix = u"x";
        parent->fillPartiallyQualifiedName(prefix);
        prefix.pop_back();
        judge.append(1, static_cast<char16_t>(parent->getEnumType()))
            .append(fl::i18n::to_ustring(std::to_string(prefix.size())))
            .append(1, u':')
            .append(prefix);
    }
    return judge;
}

}  // namespace

bool SymbolTable::isNameTaken(const std::u16string& plainKey, bcomptype type, const ModelComponent* parent) const {
    const bool inLaw = type == bcomptype::Parameter && parent && parent->getEnumType() != bcomptype::Model;
    if (!inLaw && type != bcomptype::Species) {
        const UniqueKind* kind = findUniqueKind(type);
        return kind && contains(plainKey, kind->id);
    }
    if (!parent) return false;
    std::u16string key = plainKey;
    parent->fillPartiallyQualifiedName(key);
    return (*index_)[inLaw ? NamespaceId::ReactionParameters : NamespaceId::Species].findByKey(key) != nullptr;
}

bool SymbolTable::clashesWithObservable(const std::u16string& plainKey, bcomptype type) const {
    if (type != bcomptype::Observable) {
        return type != bcomptype::ConfigurationSet && contains(plainKey, NamespaceId::Observables);
    }
    return std::ranges::any_of(kRivalsOfObservables, [&](NamespaceId id) { return contains(plainKey, id); });
}

void SymbolTable::errorIfDuplicateName(const std::u16string& name, bcomptype type, const ModelComponent* parent) const {
    const UniqueKind* kind = findUniqueKind(type);
    if (!kind) return;
    const std::u16string bare = trimmed(name);
    const std::u16string plainKey = bracketNameIfNotValidIdentifier(bare);
    if (isNameTaken(plainKey, type, parent)) qelError(kind->error, kind->message(bare));
    if (!clashesWithObservable(plainKey, type)) return;
    if (type == bcomptype::Observable)
        qelError("Velorin:OBSERVABLE_DUPLICATENAME", bmodel::ZB_OBSERVABLE_DUPLICATENAME(bare));
    qelError("Velorin:OBSERVABLE_WITH_NAME_EXISTS", bmodel::ZB_OBSERVABLE_WITH_NAME_EXISTS(bare));
}

std::u16string SymbolTable::getCopyName(const ModelComponent& component,
                                        const std::vector<const ModelComponent*>& parents) const {
    const bcomptype type = component.getEnumType();
    const auto judge = [&] { return judgeOfCopyName(type, parents); };
    return index_->copyNames.firstFree(component.getName(), judge, [&](const std::u16string& candidate) {
        const std::u16string plainKey = bracketNameIfNotValidIdentifier(candidate);
        const auto isTakenUnder = [&](const ModelComponent* parent) { return isNameTaken(plainKey, type, parent); };
        return std::ranges::none_of(parents, isTakenUnder) && !clashesWithObservable(plainKey, type);
    });
}

std::u16string SymbolTable::getDefaultName(NamespaceId id) {
    if (id != NamespaceId::Reactions) return {};
    return index_->defaultNames.next([this](const std::u16string& name) {
        return contains(name, NamespaceId::Reactions) || contains(name, NamespaceId::Observables);
    });
}

}  // namespace qelcos
