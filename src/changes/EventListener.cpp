/*
 * Turns the records of one batch into property notifications for host objects and events for the
 * web interface. handleEvents decides whether the key is a model to report on, merges the records
 * into a ChangeBatch and hands it to a short-lived Announcement, whose send runs the steps in a
 * fixed order. A listener may delete objects or the model between two steps, so the steps look
 * objects up again through reach or reachForWeb instead of trusting an earlier answer.
 */
#include "changes/EventListener.h"

#include <array>

#include "binding/types/ObjectArrays.h"
#include "changes/ChangeBatch.h"
#include "changes/WebEvents.h"
#include "core/ExpressionBasedComponent.h"
#include "model/Model.h"
#include "settings/ChildConfigurationSet.h"
#include "settings/ConfigurationSet.h"

namespace qelcos::EventDispatcher {

namespace {

// The enum's value is the index, so the words must stay in the order of ChangeBatch::Focus: Doses
// is 2 and gives "doses".
std::string_view getWord(ChangeBatch::Focus focus) {
    constexpr std::string_view kWords[] = {"model", "configset", "doses", "variants"};
    return kWords[static_cast<std::size_t>(focus)];
}

/// Of the option objects, only those of the set "default" are followed.
bool isFollowed(const ZBCOSAPI& object) {
    // An object of another class passes. An option object without a parent does not.
    const auto* options = castOnce<ChildConfigurationSet>(&object);
    return !options || (options->getParent() && options->getParent()->getName() == u"default");
}

/// Most objects are used a few times. A host value shares its storage until it is written, so those counts are
/// made once.
kxArray toCount(std::uint64_t count) {
    // Made on the first call and never destroyed. Counts 0 to 15 come from the table; 16 is the
    // first to get a scalar of its own.
    static const auto& few = *new std::array<kxArray, 16>([] {
        std::array<kxArray, 16> made;
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = kxCreateDoubleScalar(static_cast<double>(i));
        return made;
    }());
    return count < few.size() ? few[count] : kxCreateDoubleScalar(static_cast<double>(count));
}

kxArray toColumnOfCells(std::vector<kxArray> cells) {
    // Read before the move: inside the call, the vector could be emptied before its size was
    // taken.
    const std::size_t rows = cells.size();
    return kxCreateCellMatrix(rows, 1, std::move(cells));
}

/// The announcing of one batch. Every notification runs foreign code, so no pointer is kept across one.
class Announcement {
public:
    // The batch is held by reference and must outlive this object; the mode is its own copy.
    Announcement(Model& model, const ChangeBatch& batch, std::u16string mode)
        : model_(model), batch_(batch), mode_(std::move(mode)) {}

    // Additions go before the changes that refer to them, so a listener hears of a new component
    // before it appears in, say, a reorder or a move. Each step copes with whatever the earlier
    // ones deleted.
    void send(TransactionFramework::UndoRedoStatus status) const {
        sendUndoRedoStatus(status);
        sendAdditions();
        sendLhsChanges();
        sendPropertyChanges();
        sendReorders();
        sendInUseCounts();
        sendMoves();
        sendExpressionStatuses();
        sendStatusChanges(batch_.variantStatuses);
        sendStatusChanges(batch_.doseStatuses);
        sendChangedEquations();
        sendFocus();
        if (batch_.saveNeeded && reach(model_)) sendSaveNeededEvent(*model_);
    }

private:
    /// Null once the object or the model has died.
    template <class T>
    T* reach(const ObjectRef<T>& object) const {
        // The model is tested along with the object. Once it dies, every lookup gives null, even
        // for a component that still lives, and that silences the remaining steps.
        return isAlive(model_.get()) && isAlive(object.get()) ? object.get() : nullptr;
    }

    template <class T>
    T* reachForWeb(const ObjectRef<T>& object) const {
        // The permission is asked on each call, so a change of it in the middle of a batch takes
        // effect at the next event.
        return areWebEventsAllowed() ? reach(object) : nullptr;
    }

    void sendUndoRedoStatus(TransactionFramework::UndoRedoStatus status) const {
        if (!status.changed || !reachForWeb(model_)) return;
        sendJSEvent("undoRedoStatus", toKxArray(model_.get()), kxCreateLogicalScalar(status.hasUndo),
                    kxCreateLogicalScalar(status.hasRedo));
    }

    void sendAdditions() const {
        // The components are gathered first and sent in one event, so no foreign code runs while
        // these plain pointers are held. Added objects that are not model components are left out.
        std::vector<ModelComponent*> components;
        for (const auto& entry : batch_.added) {
            if (const auto* component = castOnce<ModelComponent>(reachForWeb(entry.object))) {
                components.push_back(const_cast<ModelComponent*>(component));
            }
        }
        if (!components.empty()) sendObjectsAddedEvent(*model_, std::move(components), mode_);
    }

    kxArray toSurvivors(const LhsEntries& entries) const {
        std::vector<const ModelComponent*> survivors;
        for (const LhsEntry& entry : entries) {
            const ModelComponent* component = reach(entry.component);
            // Two separate tests: the component must be alive, and the batch must not have deleted
            // it, which is looked up by the session ID in the entry.
            if (component && !batch_.deleted.contains(entry.sessionID)) survivors.push_back(component);
        }
        return toKxArray(survivors);
    }

    void sendLhsChanges() const {
        if (batch_.lhsChanges.empty() || !reachForWeb(model_)) return;
        // Three parallel lists: row i of each belongs to the same change. Two changes whose old
        // sides have one and three survivors give two holders and a 2-by-1 cell column with arrays
        // of one and three. The three must be appended to together.
        std::vector<const ModelComponent*> holders;
        std::vector<kxArray> before;
        std::vector<kxArray> after;
        for (const ExpressionLHSChange& change : batch_.lhsChanges) {
            const double id = change.getSessionID();
            // The list still has records about deleted objects, so they are dropped here. Holders
            // that the batch added are dropped too.
            if (batch_.deleted.contains(id) || batch_.added.contains(id) || !isAlive(change.getObject())) continue;
            holders.push_back(change.getObject());
            before.push_back(toSurvivors(change.getOld()));
            after.push_back(toSurvivors(change.getNew()));
        }
        sendJSEvent("lhsChange", toKxArray(holders), toColumnOfCells(std::move(before)),
                    toColumnOfCells(std::move(after)), kxCreateString(mode_));
    }

    // Tells the host's listeners first, if asked to, and then sends the event. Without tellHost
    // only the first part is skipped; an option object that is not followed gets neither.
    void sendPropertyChange(const ObjectRef<const ZBCOSAPI>& object, std::string_view property, bool tellHost) const {
        if (!reach(object) || !isFollowed(*object)) return;
        // Without a host object there is no listener to tell.
        if (kcos::COSInterface* host = tellHost ? object->getCOSInterface() : nullptr)
            host->notifyPropertyChanged(property);
        // Looked up again because the host's listener may have deleted the object or the model.
        if (reach(object)) sendPropertyChangedEvent(*object, property, mode_);
    }

    void sendPropertyChanges() const {
        // The loops walk lists of the batch, a constant local of handleEvents, so listeners cannot
        // alter them on the way. Names go first for all objects, then the other properties in
        // ascending order: an object with a new name and changed "Value" and "Units" gives Name,
        // Units, Value.
        for (const auto& [object, id, tellHost] : batch_.renamed) {
            if (!batch_.added.contains(id)) sendPropertyChange(object, "Name", tellHost);
        }
        for (const auto& [object, id, properties] : batch_.changedProperties) {
            if (batch_.added.contains(id)) continue;
            for (const auto& [property, tellHost] : properties) sendPropertyChange(object, property, tellHost);
        }
    }

    void sendReorders() const {
        for (const auto& entry : batch_.reorderedCollections) {
            for (const std::string& collection : entry.detail) {
                // Looked up for each collection, since the event about one may delete the owner
                // before the next.
                if (const ModelComponent* owner = reachForWeb(entry.object)) {
                    sendJSEvent("reorderEvent", toKxArray(owner), kxCreateString(collection));
                }
            }
        }
    }

    void sendInUseCounts() const {
        for (const auto& entry : batch_.inUseCounts) {
            // The count is read from the component now, not from a record. However many records
            // named the component, it gets one event with its current count.
            const ModelComponent* used = reachForWeb(entry.object);
            if (used && (used->getEnumType() == bcomptype::Species || used->getEnumType() == bcomptype::Parameter)) {
                sendJSEvent("inUseCount", toKxArray(used), toCount(used->getInUseCount()));
            }
        }
    }

    void sendMoves() const {
        for (const auto& entry : batch_.moved) {
            if (reach(entry.object)) sendObjectEvent("objectMoved", *entry.object, mode_);
        }
    }

    void sendExpressionStatuses() const {
        std::vector<const ExpressionBasedComponent*> holders;
        for (const auto& entry : batch_.expressionStatuses) {
            // All holders are gathered before the single call below, which is made even if none is
            // left.
            if (const auto* holder = castOnce<ExpressionBasedComponent>(reachForWeb(entry.object))) {
                holders.push_back(holder);
            }
        }
        sendExpressionStatusEvent(holders);
    }

    // Serves variants and doses alike. Those that the batch added are skipped, so they get no
    // separate status event.
    void sendStatusChanges(const Mentions<ModelComponent>& modifiers) const {
        for (const auto& entry : modifiers) {
            if (batch_.added.contains(entry.sessionID) || !reachForWeb(entry.object)) continue;
            sendJSEvent("statusChange", toKxArray(entry.object.get()));
        }
    }

    void sendChangedEquations() const {
        // Unlike the status changes, this leaves out no objects for having been added in the same
        // batch.
        for (const auto& entry : batch_.changedEquations) {
            if (reachForWeb(entry.object)) sendJSEvent("equationsChanged", toKxArray(entry.object.get()));
        }
    }

    void sendFocus() const {
        // The focus is empty if the batch asked for none, so it must be tested before it is read
        // below.
        if (!batch_.focus || !reachForWeb(model_)) return;
        sendJSEvent("transactionFocus", toKxArray(model_.get()), kxCreateString(getWord(*batch_.focus)));
    }

    // A reference that can be asked whether the model still lives, not a plain pointer, because
    // any notification may delete it.
    ObjectRef<Model> model_;
    const ChangeBatch& batch_;
    std::u16string mode_;
};

}  // namespace

// Reports only on a model that has a parent and sends events. These tests come before the batch is
// built, so other keys cost no merging.
void EventListener::handleEvents(const ZBCOSAPI* key,
                                 std::span<const std::unique_ptr<TransactionFramework::EventInfo>> records,
                                 const std::u16string& mode, TransactionFramework::UndoRedoStatus status) {
    // A model's parent is the root; one that is still being loaded or copied has none. Every step on every key
    // comes here, so the cast is answered once for each class.
    const auto* model = castOnce<Model>(key);
    if (!model || !model->getParent() || !model->getSendEvents()) return;
    const ChangeBatch batch(records);
    // A model that the batch itself deleted is not announced at all, even if the object is still
    // there.
    if (!batch.deleted.contains(model->getSessionID()))
        Announcement(const_cast<Model&>(*model), batch, mode).send(status);
}

}  // namespace qelcos::EventDispatcher
