/*
 * Turns changes of a model into calls of the web event handler. A sender checks the switch and
 * whatever else its event requires, builds host values and passes them to `sendJSEvent`, which
 * puts the name in front and ends in `callEventHandler`. Names, modes, flags and empty lists recur
 * in most events, so their host values are made once and kept in function-local caches that are
 * never destroyed. Since the handler may delete objects, a sender that goes on after a call must
 * ask again whether its objects are alive.
 */
#include "changes/WebEvents.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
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
#include "toolbox/Transaction.h"
#include "toolbox/VelorinSendEvents.h"

namespace qelcos::EventDispatcher {

namespace {

// Configuration sets are left out even when they have a parent. A component already taken from its
// parent is not shown either, so a deletion has to be announced before it is detached.
bool isShownInTree(const ModelComponent& component) {
    return component.getParent() && component.getEnumType() != bcomptype::ConfigurationSet;
}

/// The same texts and flags go into most events. A host value shares its storage until it is written, so one
/// made once serves them all.
template <class Char>
struct TextHash : std::hash<std::basic_string_view<Char>> {
    using is_transparent = void;
};

/// The host values of the texts of one kind. Events come in runs that use the same few texts; comparing with those
/// costs less than hashing.
template <class Char>
class ConstantTexts {
public:
    const kxArray& get(std::basic_string_view<Char> text) {
        // Slots are null until four texts have been looked up. Sizes are compared first, so
        // `memcmp` stays within both texts.
        for (const auto* entry : recent_) {
            if (entry && entry->first.size() == text.size() &&
                std::memcmp(entry->first.data(), text.data(), text.size() * sizeof(Char)) == 0) {
                return entry->second;
            }
        }
        return find(text);
    }

private:
    using Key = std::basic_string<Char>;
    using Made = std::unordered_map<Key, kxArray, TextHash<Char>, std::equal_to<>>;

    [[gnu::noinline]] const kxArray& find(std::basic_string_view<Char> text) {
        // The hash and the comparison are transparent, so a text that is already known is found
        // from the view without building a string.
        auto found = made_.find(text);
        if (found == made_.end()) found = made_.try_emplace(Key(text), kxCreateString(Key(text))).first;
        // The oldest entry moves to the front and is overwritten there: with a, b, c, d in place,
        // e gives e, a, b, c. Hits in `get` do not reorder, so a text in steady use can drop out;
        // the map then finds it and puts it back in front.
        std::rotate(recent_.begin(), recent_.end() - 1, recent_.end());
        // Growth of an unordered map does not move its elements, and nothing is ever erased from
        // this one. That keeps these pointers, and the references handed to callers, valid.
        recent_.front() = &*found;
        return found->second;
    }

    Made made_;
    std::array<typename Made::const_pointer, 4> recent_{};
};

/// Names of properties, and the modes.
const kxArray& constantText(std::string_view text) {
    // Never deleted, so no destructor runs over host values at program exit.
    static auto& texts = *new ConstantTexts<char>;
    return texts.get(text);
}

const kxArray& constantText(const std::u16string& text) {
    static auto& texts = *new ConstantTexts<char16_t>;
    return texts.get(text);
}

/// The values that the records of expressions share.
struct RecordValues {
    // The order has to match `names` and the loops in `toRecordList`, where a value's place alone
    // decides its field. `Count` is the number of fields and must stay last.
    enum Field { Expression, CanParse, IsValidLHS, HasConstantLHSError, UnresolvedTokens, ShadowedTokens, Count };

    static const RecordValues& get() {
        static const auto& values = *new RecordValues;
        return values;
    }

    // False selects element 0 and true element 1, the order in which `logicals` is filled.
    const kxArray& logical(bool value) const { return logicals[value]; }

    // Writes straight into the slot that the caller has reserved. An empty list takes the shared
    // 0-by-1 cell array, so the common event without such tokens creates nothing.
    void putTokenList(std::span<const std::u16string* const> tokens, kxArray& slot) const {
        if (tokens.empty()) {
            slot = noTokens;
            return;
        }
        std::vector<kxArray> cells;
        cells.reserve(tokens.size());
        for (const std::u16string* token : tokens) cells.push_back(kxCreateString(*token));
        slot = kxCreateCellMatrix(tokens.size(), 1, std::move(cells));
    }

    void putTokenList(const std::set<std::u16string>& tokens, kxArray& slot) const {
        if (tokens.empty()) {
            slot = noTokens;
        } else {
            slot = kxCreateCellOfStrings(tokens.size(), 1, std::vector(tokens.begin(), tokens.end()));
        }
    }

    /// Every list shares one set of names; a list without records has no fields either.
    const kxFieldNames names = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
        "Expression", "CanParse", "IsValidLHS", "HasConstantLHSError", "UnresolvedTokens", "ShadowedTokens"});
    const kxArray noRecords = kxCreateStructMatrixSharingNames(0, 1, nullptr);
    const std::array<kxArray, 2> logicals{kxCreateLogicalScalar(false), kxCreateLogicalScalar(true)};
    const kxArray noTokens = kxCreateCellOfStrings(0, 1, {});
};

kxArray toRecordList(const ExpressionStatuses& records, const RecordValues& shared) {
    // An empty list has to leave here, because `noRecords` is made without field names.
    if (records.empty()) return shared.noRecords;
    // The values go field by field: each field's value for every record, then the next field's.
    std::vector<kxArray> values(records.size() * RecordValues::Count);
    // With two records there are 12 values: slots 0 and 1 hold the expressions, 2 and 3
    // `CanParse`, and so on to 10 and 11 for `ShadowedTokens`. The vector must not be resized
    // while `slot` points into it.
    kxArray* slot = values.data();
    for (const ExpressionStatusRecord& record : records) *slot++ = kxCreateString(*record.expression);
    for (const ExpressionStatusRecord& record : records) *slot++ = shared.logical(record.canParse);
    for (const ExpressionStatusRecord& record : records) *slot++ = shared.logical(record.isValidLHS);
    for (const ExpressionStatusRecord& record : records) *slot++ = shared.logical(record.hasConstantLHSError);
    for (const ExpressionStatusRecord& record : records) shared.putTokenList(record.unresolvedTokens, *slot++);
    for (const ExpressionStatusRecord& record : records) shared.putTokenList(*record.shadowedTokens, *slot++);
    return kxCreateStructMatrixSharingNames(records.size(), 1, shared.names, std::move(values));
}

// A compartment with an owner counts as lying below that owner, not below its parent, so that the
// sort puts the owner first. The component must not be null.
const ModelComponent* getLevelAbove(const ModelComponent& component) {
    const auto* compartment = dynamic_cast<const Compartment*>(&component);
    return compartment && compartment->getOwner() ? compartment->getOwner() : component.getParent();
}

/// How far components lie below a model. No part of a chain of parents is walked twice.
class Depths {
public:
    // The null entry ends chains that never reach the model, so the walk stops for components of
    // another tree as well. With a null model both pairs share a key and one is kept.
    explicit Depths(const Model* model) : known_{{model, 0}, {nullptr, 0}} {}

    std::size_t of(const ModelComponent* component) {
        std::vector<const ModelComponent*> chain;
        // Climbs to the nearest ancestor with a known depth, then numbers the chain from the top
        // down. For a component in a compartment directly below the model, the compartment gets 1
        // and the component 2; the next component there stops at the compartment at once.
        for (; !known_.contains(component); component = getLevelAbove(*component)) chain.push_back(component);
        std::size_t depth = known_[component];
        for (; !chain.empty(); chain.pop_back()) known_[chain.back()] = ++depth;
        return depth;
    }

private:
    // Holds plain addresses and depths as they were when first asked, so an instance is good only
    // while the tree stays unchanged.
    std::unordered_map<const ModelComponent*, std::size_t> known_;
};

}  // namespace

bool areWebEventsAllowed() { return VelorinSendEvents::Instance().JSEventsAllowed(); }

namespace detail {

const kxArray& eventName(EventName name) {
    static auto& names = *new ConstantTexts<char>;
    // A name's text never moves or changes, so the last few are known by their place.
    static std::array<std::pair<const char*, const kxArray*>, 4> recent{};
    const char* text = name.text().data();
    // Equal names written in different places may have different addresses. They miss here, but
    // `names` compares the characters and gives both the same host value.
    for (const auto& [known, value] : recent) {
        if (known == text) return *value;
    }
    const kxArray& value = names.get(name.text());
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = {text, &value};
    return value;
}

void callEventHandler(std::string_view name, std::span<const kxArray> inputs) {
    try {
        // The savepoint ends before the warning is issued, as unwinding leaves the `try` block
        // first. Exceptions other than `IUserException` pass on to the sender's caller.
        const TransactionFramework::Savepoint savepoint;
        inCallFcn("Velorin.web.eventhandler", 0, inputs);
    } catch (const IUserException& error) {
        kxWarningMsgId(bmodel::ZB_INTERNAL_JS_EVENT_ERROR(name, "", error.GetUnicodeMessageTxt()));
    }
}

}  // namespace detail

bool isAlive(const ZBCOSAPI* object) { return object && object->isLive(); }

void sendObjectEvent(EventName name, const ZBCOSAPI& object, const std::u16string& mode) {
    if (areWebEventsAllowed() && isAlive(&object)) sendJSEvent(name, toKxArray(&object), constantText(mode));
}

void sendObjectAddedEvent(const ModelComponent& component) { sendObjectEvent("objectAdded", component, {}); }

void sendObjectsAddedEvent(const Model& model, std::vector<ModelComponent*> components, const std::u16string& mode) {
    if (!areWebEventsAllowed()) return;
    // The list is the function's own copy, so sorting and dropping entries leaves the caller's
    // untouched. The whole batch goes out as one event, or none if nothing remains.
    components = sortAddedObjects(&model, std::move(components));
    if (!components.empty()) sendJSEvent("objectAdded", toKxArray(components), constantText(mode));
}

void sendObjectDeletedEvent(const ModelComponent& component, const std::u16string& mode) {
    if (!areWebEventsAllowed() || !isAlive(&component) || !isShownInTree(component)) return;
    // The model is held by a reference that can be asked again, because the handler called for
    // "objectDeleted" may delete it before the save event is due.
    const ObjectRef<Model> model = component.getModel();
    if (!isAlive(model.get()) || !model->getSendEvents()) return;
    sendObjectEvent("objectDeleted", component, mode);
    if (isAlive(model.get())) sendSaveNeededEvent(*model);
}

void sendPropertyChangedEvent(const ZBCOSAPI& object, std::string_view property, const std::u16string& mode) {
    if (!areWebEventsAllowed() || !isAlive(&object)) return;
    const auto [isOptions, isSet, isComponent] =
        isEach<ChildConfigurationSet, ConfigurationSet, ModelComponent>(object);
    // An option object is traced to the set that holds it, so a change to either is reported for
    // the same set.
    const ConfigurationSet* set = isOptions ? static_cast<const ChildConfigurationSet&>(object).getParent()
                                  : isSet   ? &static_cast<const ConfigurationSet&>(object)
                                            : nullptr;
    if (set) {
        // Returns for any other set, so a set never reaches the component branch below. A change
        // in a set named "fast", say, sends nothing.
        if (set->getName() != u"default" || !set->getParentModel()) return;
        sendJSEvent("configsetPropertyChanged", toKxArray(set->getParentModel()), toKxArray(set), toKxArray(&object),
                    constantText(property), constantText(mode));
    } else if (isComponent && static_cast<const ModelComponent&>(object).getParent()) {
        sendJSEvent("propertyChanged", toKxArray(&static_cast<const ModelComponent&>(object)), constantText(property),
                    constantText(mode));
    }
}

void sendExpressionStatusEvent(const std::vector<const ExpressionBasedComponent*>& components) {
    if (!areWebEventsAllowed() || components.empty()) return;
    const RecordValues& shared = RecordValues::get();
    std::vector<kxArray> objects;
    std::vector<kxArray> statuses;
    objects.reserve(components.size());
    statuses.reserve(components.size());
    // Both lists are filled before the handler runs, so nothing it deletes can disturb this loop.
    // They run in parallel: the status at a position belongs to the object at that position.
    for (const ExpressionBasedComponent* component : components) {
        objects.push_back(toKxArray(component));
        statuses.push_back(toRecordList(getExpressionStatus(*component), shared));
    }
    sendJSEvent("expressionStatus", kxCreateCellMatrix(components.size(), 1, std::move(objects)),
                kxCreateCellMatrix(components.size(), 1, std::move(statuses)));
}

void sendRemovedFromLibraryEvent(const std::u16string& name, const char* type) {
    if (areWebEventsAllowed()) sendJSEvent("removedFromLibrary", kxCreateString(name), kxCreateString(type));
}

void sendSaveNeededEvent(Model& model) {
    if (!areWebEventsAllowed() || !model.getSendSaveNeededEvent()) return;
    // Cleared before the call, so that changes made by the handler do not send the event again,
    // and a flag set during the call is kept. It also means the model is not touched after the
    // handler may have deleted it.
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
        // The order of the tests matters only for cost; a component that is not shown never enters
        // `seen`. Entries must not be null.
        if (!isShownInTree(*component) || !seen.insert(component).second) continue;
        const bool hasExpressions = dynamic_cast<const ExpressionBasedComponent*>(component) != nullptr;
        // Pairs compare by their first part, and false sorts before true: (false, 2) comes before
        // (true, 1), which comes before (true, 3). Depth thus decides only within each of the two
        // groups.
        ranked.push_back({{hasExpressions, depths.of(component)}, component});
    }
    // Stable, so components of equal rank, such as siblings, keep the order in which they were
    // given.
    std::ranges::stable_sort(ranked, {}, &Ranked::rank);
    components.clear();
    for (const Ranked& entry : ranked) components.push_back(entry.component);
    return components;
}

}  // namespace qelcos::EventDispatcher
