#include "changes/WebEvents.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "binding/types/ObjectArrays.h"
#include "changes/ChangeMessages.h"
#include "changes/ExpressionStatus.h"
#include "core/ExpressionBasedComponent.h"
#include "host/Functions.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "settings/ChildConfigurationSet.h"
#include "settings/ConfigurationSet.h"
#include "toolbox/VelorinSendEvents.h"

namespace qelcos::EventDispatcher {

namespace {

bool isShownInTree(const ModelComponent& component) {
    return component.getParent() && component.getEnumType() != bcomptype::ConfigurationSet;
}

void putTokenList(const std::set<std::u16string>& tokens, kxArray& slot) {
    // Most expressions have none.
    static const auto& none = *new kxArray(kxCreateCellOfStrings(0, 1, {}));
    if (tokens.empty()) {
        slot = none;
    } else {
        slot = kxCreateCellOfStrings(tokens.size(), 1, std::vector(tokens.begin(), tokens.end()));
    }
}

/// The same texts and flags go into most events. A host value shares its storage until it is written, so one
/// made once serves them all.
template <class Char>
struct TextHash : std::hash<std::basic_string_view<Char>> {
    using is_transparent = void;
};

template <class Text>
const kxArray& constantText(const Text& text) {
    using Char = typename Text::value_type;
    using Key = std::basic_string<Char>;
    using Made = std::unordered_map<Key, kxArray, TextHash<Char>, std::equal_to<>>;
    static auto& made = *new Made;
    // Events come in runs that use the same few texts; comparing with those costs less than hashing.
    static std::array<typename Made::const_pointer, 4> recent{};
    for (const auto* entry : recent) {
        if (entry && entry->first == text) return entry->second;
    }
    auto found = made.find(text);
    if (found == made.end()) found = made.try_emplace(Key(text), kxCreateString(text)).first;
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = &*found;
    return found->second;
}

const kxArray& constantText(std::string_view text) { return constantText<std::string_view>(text); }
const kxArray& constantText(const std::u16string& text) { return constantText<std::u16string>(text); }

const kxArray& logical(bool value) {
    static const auto& values = *new std::array{kxCreateLogicalScalar(false), kxCreateLogicalScalar(true)};
    return values[value];
}

kxArray toRecordList(const ExpressionStatuses& records) {
    // Every list shares one set of names; a list without records has no fields either.
    static const auto& names =
        *new kxFieldNames(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
            "Expression", "CanParse", "IsValidLHS", "HasConstantLHSError", "UnresolvedTokens", "ShadowedTokens"}));
    if (records.empty()) return kxCreateStructMatrixSharingNames(0, 1, nullptr);
    enum Field { Expression, CanParse, IsValidLHS, HasConstantLHSError, UnresolvedTokens, ShadowedTokens };
    // The values go field by field: each field's value for every record, then the next field's.
    const std::size_t count = records.size();
    std::vector<kxArray> values(count * names->size());
    for (std::size_t i = 0; i < count; ++i) {
        const ExpressionStatusRecord& record = records[i];
        values[Expression * count + i] = kxCreateString(*record.expression);
        values[CanParse * count + i] = logical(record.canParse);
        values[IsValidLHS * count + i] = logical(record.isValidLHS);
        values[HasConstantLHSError * count + i] = logical(record.hasConstantLHSError);
        putTokenList(record.unresolvedTokens, values[UnresolvedTokens * count + i]);
        putTokenList(*record.shadowedTokens, values[ShadowedTokens * count + i]);
    }
    return kxCreateStructMatrixSharingNames(count, 1, names, std::move(values));
}

const ModelComponent* getLevelAbove(const ModelComponent& component) {
    const auto* compartment = dynamic_cast<const Compartment*>(&component);
    return compartment && compartment->getOwner() ? compartment->getOwner() : component.getParent();
}

/// How far components lie below a model. No part of a chain of parents is walked twice.
class Depths {
public:
    explicit Depths(const Model* model) : known_{{model, 0}, {nullptr, 0}} {}

    std::size_t of(const ModelComponent* component) {
        std::vector<const ModelComponent*> chain;
        for (; !known_.contains(component); component = getLevelAbove(*component)) chain.push_back(component);
        std::size_t depth = known_[component];
        for (; !chain.empty(); chain.pop_back()) known_[chain.back()] = ++depth;
        return depth;
    }

private:
    std::unordered_map<const ModelComponent*, std::size_t> known_;
};

}  // namespace

bool areWebEventsAllowed() { return VelorinSendEvents::Instance().JSEventsAllowed(); }

namespace detail {

const kxArray& eventName(std::string_view name) { return constantText(name); }

void callEventHandler(std::string_view name, std::span<const kxArray> inputs) {
    try {
        inCallFcn("Velorin.web.eventhandler", 0, inputs);
    } catch (const IUserException& error) {
        kxWarningMsgId(bmodel::ZB_INTERNAL_JS_EVENT_ERROR(name, "", error.GetUnicodeMessageTxt()));
    }
}

}  // namespace detail

bool isAlive(const ZBCOSAPI* object) { return object && object->isLive(); }

void sendObjectEvent(std::string_view name, const ZBCOSAPI& object, const std::u16string& mode) {
    if (areWebEventsAllowed() && isAlive(&object)) sendJSEvent(name, toKxArray(&object), constantText(mode));
}

void sendObjectAddedEvent(const ModelComponent& component) { sendObjectEvent("objectAdded", component, {}); }

void sendObjectsAddedEvent(const Model& model, std::vector<ModelComponent*> components, const std::u16string& mode) {
    if (!areWebEventsAllowed()) return;
    components = sortAddedObjects(&model, std::move(components));
    if (!components.empty()) sendJSEvent("objectAdded", toKxArray(components), constantText(mode));
}

void sendObjectDeletedEvent(const ModelComponent& component, const std::u16string& mode) {
    if (!areWebEventsAllowed() || !isAlive(&component) || !isShownInTree(component)) return;
    const ObjectRef<Model> model = component.getModel();
    if (!isAlive(model.get()) || !model->getSendEvents()) return;
    sendObjectEvent("objectDeleted", component, mode);
    if (isAlive(model.get())) sendSaveNeededEvent(*model);
}

void sendPropertyChangedEvent(const ZBCOSAPI& object, std::string_view property, const std::u16string& mode) {
    if (!areWebEventsAllowed() || !isAlive(&object)) return;
    const auto* options = castOnce<ChildConfigurationSet>(&object);
    if (const auto* set = options ? options->getParent() : castOnce<ConfigurationSet>(&object)) {
        if (set->getName() != u"default" || !set->getParentModel()) return;
        sendJSEvent("configsetPropertyChanged", toKxArray(set->getParentModel()), toKxArray(set), toKxArray(&object),
                    constantText(property), constantText(mode));
    } else if (const auto* component = castOnce<ModelComponent>(&object); component && component->getParent()) {
        sendJSEvent("propertyChanged", toKxArray(component), constantText(property), constantText(mode));
    }
}

void sendExpressionStatusEvent(const std::vector<const ExpressionBasedComponent*>& components) {
    if (!areWebEventsAllowed() || components.empty()) return;
    std::vector<kxArray> objects;
    std::vector<kxArray> statuses;
    objects.reserve(components.size());
    statuses.reserve(components.size());
    for (const ExpressionBasedComponent* component : components) {
        objects.push_back(toKxArray(component));
        statuses.push_back(toRecordList(getExpressionStatus(*component)));
    }
    sendJSEvent("expressionStatus", kxCreateCellMatrix(components.size(), 1, std::move(objects)),
                kxCreateCellMatrix(components.size(), 1, std::move(statuses)));
}

void sendRemovedFromLibraryEvent(const std::u16string& name, const char* type) {
    if (areWebEventsAllowed()) sendJSEvent("removedFromLibrary", kxCreateString(name), kxCreateString(type));
}

void sendSaveNeededEvent(Model& model) {
    if (!areWebEventsAllowed() || !model.getSendSaveNeededEvent()) return;
    model.setSendSaveNeededEvent(false);
    sendJSEvent("saveNeeded", toKxArray(&model));
}

std::vector<ModelComponent*> sortAddedObjects(const Model* model, std::vector<ModelComponent*> components) {
    struct Ranked {
        std::pair<bool, std::size_t> rank;
        ModelComponent* component;
    };
    std::vector<Ranked> ranked;
    std::unordered_set<const ModelComponent*> seen;
    Depths depths(model);
    for (ModelComponent* component : components) {
        if (!isShownInTree(*component) || !seen.insert(component).second) continue;
        const bool hasExpressions = dynamic_cast<const ExpressionBasedComponent*>(component) != nullptr;
        ranked.push_back({{hasExpressions, depths.of(component)}, component});
    }
    std::ranges::stable_sort(ranked, {}, &Ranked::rank);
    components.clear();
    for (const Ranked& entry : ranked) components.push_back(entry.component);
    return components;
}

}  // namespace qelcos::EventDispatcher
