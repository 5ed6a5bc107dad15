// The model's life and the deletions in it, its symbol table, its switch for events, its compile state and its diagram.

#include "model/Model.h"

#include <algorithm>

#include "changes/WebEvents.h"
#include "core/Edit.h"
#include "core/EventRecords.h"
#include "core/ExpressionBasedComponent.h"
#include "core/InternalMessages.h"
#include "core/SymbolTable.h"
#include "host/Runtime.h"
#include "library/Root.h"
#include "model/ModelMessages.h"
#include "settings/ConfigurationSet.h"
#include "settings/Dose.h"
#include "toolbox/CModelBase.h"
#include "toolbox/ModelDiagramAPI.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/VelorinSendEvents.h"

namespace qelcos {

namespace {

/// The root, unless the model is not under it yet or goes down with it.
Root* livingRoot(const Model& model) {
    // The cast is unchecked: it relies on a model's parent, where there is one, being a Root.
    ModelComponent* parent = model.getParent();
    return parent && !parent->isBeingDestroyed() ? static_cast<Root*>(parent) : nullptr;
}

// Empty in any mode but undo and redo, so an ordinary deletion is announced without a word.
std::u16string replayWord(const ModelComponent& component) {
    using TransactionFramework::Mode;
    const Mode mode = TransactionFramework::TransactionManager::getInstance().getMode(component);
    return mode == Mode::Undo ? u"undo" : mode == Mode::Redo ? u"redo" : u"";
}

// Shared guard of the diagram accessors: it raises when no diagram is set, and `method` serves
// only to name the caller in that error.
ModelDiagramAPI& diagramFor(const Model& model, const char* method) {
    if (!model.getModelDiagram()) {
        qelError("Velorin:Internal:InternalError", Velorin::Internal::InternalMethodError(method));
    }
    return *model.getModelDiagram();
}

}  // namespace

Model::Model() { setSymbolTable(std::make_shared<SymbolTable>(this, static_cast<const ModelWalks*>(this))); }

Model::~Model() {
    // With the table emptied first, no component that dies here has anyone to tell.
    getSymbolTable()->clearModel();
    // The history is filed under the model itself, which is its own undo key, so it has to go
    // before that address becomes invalid.
    TransactionFramework::TransactionManager::getInstance().forgetKey(*this);
    // Done in the body, while the model's containers still exist; members are destroyed only after
    // the body ends.
    destroyChildren();
    // Skipped when the root is itself being destroyed, so its list is not altered in the middle of
    // its own teardown.
    if (Root* root = livingRoot(*this)) root->getModelContainer().writableItems().remove(this);
}

void Model::preDeleteCallback() {
    // A model that was never put under a root, or that goes down with it, is not announced on its
    // own.
    if (livingRoot(*this)) EventDispatcher::sendObjectDeletedEvent(*this, {});
}

void Model::announceDeletedTree(const ModelComponent& top) const {
    // Spares the walk when neither the listeners for this component nor the web events would
    // receive anything.
    if (!isHeard(top) && !VelorinSendEvents::Instance().JSEventsAllowed()) return;
    const std::u16string mode = replayWord(top);

    // Children before their parent. A list of levels stands in for recursion, since compartments can nest deeper
    // than the stack reaches; and the web event's handler is a user's function, which may delete anything.
    struct Level {
        ObjectRef<const ModelComponent> component;
        // A copy of the child list, since a handler may change the real one while the walk is
        // under way.
        std::vector<ObjectRef<ZBCOSAPI>> children;
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    const auto enter = [&](const ModelComponent& component) {
        // Once the component's model is gone no level is added, and the walk just unwinds through
        // the levels it has.
        if (!EventDispatcher::isAlive(component.getModel())) return;
        const IndexedList<ZBCOSAPI>& children = component.getChildren();
        levels.push_back({component, {children.begin(), children.end()}});
    };
    enter(top);
    while (!levels.empty()) {
        Level& level = levels.back();
        // Visits one child per pass and announces a component only when its children are used up:
        // a top with children A and B, where A holds C, gives C, A, B, top. The index moves on
        // before `enter`, whose push_back may reallocate `levels` and leave `level` dangling;
        // `continue` fetches it again.
        if (level.next < level.children.size()) {
            // To the host a configuration set is no component.
            const auto* child = dynamic_cast<const ModelComponent*>(level.children[level.next++].get());
            if (child && child->getEnumType() != bcomptype::ConfigurationSet) enter(*child);
            continue;
        }
        // Taken out before the pop, which destroys the level and the handle in it.
        const ObjectRef<const ModelComponent> done = std::move(level.component);
        levels.pop_back();
        if (done) EventDispatcher::sendObjectDeletedEvent(*done, mode);
        // Tested a second time because the event just sent may have led to the component's
        // destruction.
        if (done) pushRecord<TransactionFramework::ObjectDeleted>(*done);
    }
}

void Model::validateNameStatic(const std::u16string& name) {
    if (name.empty()) qelError("Velorin:QELMODEL_INVALIDNAME", bmodel::ZB_INVALIDNAME("model"));
}

// Names

void Model::printSymbolTable() const { getSymbolTable()->print(services::io::uout()); }

ModelComponent* Model::resolveSymbol(const std::u16string& name, const ExpressionBasedComponent* holder) const {
    return getSymbolTable()->resolveSymbol(name, holder);
}

// Looks in the scope that belongs to `type` and also accepts a display name, whereas resolveSymbol
// starts from the holder of an expression.
ModelComponent* Model::getPartiallyQualifiedComponent(const std::u16string& name, bcomptype type) const {
    return getSymbolTable()->resolve(name, SymbolTable::getScopeForType(type), /*allowDisplayName=*/true);
}

bool Model::allExpressionsSyntacticallyValid() const { return getSymbolTable()->allExpressionsSyntacticallyValid(); }

// Events

void Model::setSendEvents(bool send) {
    sendEvents_ = send;
    // Runs after the flag is stored, because the callee tests it: switching on announces every
    // unresolved name, switching off sends nothing.
    sendExpressionStatusEventsForUnresolvedSymbols(/*all=*/true);
}

void Model::sendExpressionStatusEventsForUnresolvedSymbols(bool all) {
    if (sendEvents_) getSymbolTable()->sendExpressionStatusEventsForUnresolvedSymbols(all);
}

// Compilation

void Model::setCompileNeeded(bool needed) {
    compileNeeded_ = needed;
    if (needed) pushRecord<EventDispatcher::EquationsChanged>(*this);
}

void Model::setODESimulationData(kxArray data) {
    odeSimulationData_ = std::move(data);
    // The guard avoids announcing changed equations again when a compilation is already due.
    if (!compileNeeded_) setCompileNeeded(true);
}

// The doses asked for may be a subset of the cached ones. After compiling with d1 and d2, asking
// for d1 alone or for none can reuse the model, while d1 and d3 cannot. `set` must not be null
// once a model is cached.
bool Model::canUseCachedModel(const ConfigurationSet* set, const std::vector<Dose*>& doses) const {
    if (compileNeeded_ || !cachedModel_) return false;
    // The set is remembered by name, so one since removed or renamed is not found and the cache is
    // refused.
    const ConfigurationSet* cachedSet = getConfigSetByName(cachedConfigSetName_);
    if (!cachedSet || set->getName() != cachedSet->getName() || cachedSet->isCompileNeeded()) return false;
    return doses.size() <= cachedDoses_.size() && std::ranges::all_of(doses, [this](const Dose* dose) {
               return !dose->isCompileNeeded(this) && cachedDoses_.contains(dose);
           });
}

// Takes ownership of the compiled model and clears the flags that canUseCachedModel tests, on the
// model, the set and each dose. A dose's flag is cleared for this model in particular. The
// remembered doses are replaced, not added to.
void Model::setCachedCModel(std::unique_ptr<CModelBase> compiled, ConfigurationSet* set,
                            const std::vector<Dose*>& doses) {
    cachedModel_ = std::move(compiled);
    cachedConfigSetName_ = set->getName();
    setCompileNeeded(false);
    set->setCompileNeeded(false);
    for (Dose* dose : doses) dose->setCompileNotNeeded(this);
    cachedDoses_ = {doses.begin(), doses.end()};
}

// Diagram

void Model::setModelDiagram(std::unique_ptr<ModelDiagramAPI> diagram) { diagram_ = std::move(diagram); }

bool Model::hasDiagramSyntax() const { return diagram_ && diagram_->hasSyntax(); }

bool Model::hasDiagramEditor() const { return diagram_ && diagram_->hasEditor(); }

kxArray Model::getDiagramSyntax() const { return diagramFor(*this, "getDiagramSyntax").getSyntax(); }

kxArray Model::getDiagramEditor() const { return diagramFor(*this, "getDiagramEditor").getEditor(); }

// Afterwards both questions answer false and the accessors raise until setModelDiagram supplies a
// new diagram.
void Model::deleteDiagramSyntax() { diagram_.reset(); }

// Unlike deleteDiagramSyntax, this keeps the diagram object, so its syntax and entity map can
// still be asked for.
void Model::deleteDiagramEditor() { diagramFor(*this, "deleteDiagramEditor").deleteEditor(); }

void Model::addEntitiesToMap(double key, const kxArray& entities) {
    diagramFor(*this, "addEntitiesToMap").addEntitiesToMap(key, entities);
}

kxArray Model::getEntitiesInMap(double key) const {
    return diagramFor(*this, "getEntitiesInMap").getEntitiesInMap(key);
}

kxArray Model::getAllEntitiesInMap() const { return diagramFor(*this, "getAllEntitiesInMap").getAllEntitiesInMap(); }

void Model::deleteEntities(double key, const kxArray& entities) {
    diagramFor(*this, "deleteEntitiesInMap").deleteEntities(key, entities);
}

}  // namespace qelcos
