/*
 * Builds, hands out and destroys the session's single root, and carries out its work on models,
 * events and the temporary name. The first getInstance creates two libraries and fills the
 * built-in one from what the units manager knows at that moment. The root then lives until the
 * session ends or cleanupForUnitTest drops it. Walks over the models go through a copied list of
 * references, since listeners may delete models on the way.
 */
#include "library/Root.h"

#include <utility>

#include "changes/EventListener.h"
#include "host/Functions.h"
#include "host/Runtime.h"
#include "library/LibraryMessages.h"
#include "library/UnitPrefixWrapper.h"
#include "library/UnitWrapper.h"
#include "model/Model.h"
#include "reactions/BuiltinKineticLaws.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/UnitManager.h"
#include "toolbox/VelorinSendEvents.h"

namespace qelcos {

using misc_defs::RootVectorSource;
using TransactionFramework::TransactionManager;

namespace {

/// The session owns the root, which its host object never destroys.
struct SessionRoot {
    std::unique_ptr<Root> root;
    kcos::COSInterfacePtr handle;

    // Runs before the members go, so the root is still there to give up its host object. The
    // handle is then released before the root, being declared after it.
    ~SessionRoot() { root->destroyCOSInterface(); }
};

SessionRoot* sessionRoot = nullptr;

// Deleting null does nothing, so the call at session end is fine after cleanupForUnitTest has
// already dropped the root.
void dropSessionRoot() { delete std::exchange(sessionRoot, nullptr); }

/// For a walk during which listeners may delete models.
std::vector<ObjectRef<Model>> referTo(const IndexedList<Model>& models) { return {models.begin(), models.end()}; }

template <class Entry>
Entry* asBuiltIn(std::unique_ptr<Entry> entry) {
    // The mark keeps ~Library from unregistering the entry. Ownership then passes to the library
    // that the result is added to.
    entry->setIsBuiltIn(true);
    return entry.release();
}

}  // namespace

Root* Root::getInstance() {
    if (!sessionRoot) {
        std::unique_ptr<Root> root(new Root);
        kcos::COSInterfacePtr handle = root->releaseCOSInterfacePtr();
        // The pointer is set only once the constructor has finished. Nothing that the constructor
        // runs may call getInstance, which would still find null and start another root.
        sessionRoot = new SessionRoot{std::move(root), std::move(handle)};
        tessal::atSessionEnd(dropSessionRoot);
    }
    return sessionRoot->root.get();
}

void Root::cleanupForUnitTest() {
    getInstance()->resetRoot();
    dropSessionRoot();
}

Root::Root() {
    builtinLibrary_ = addLibrary();
    userLibrary_ = addLibrary();
    populateBuiltins();
}

Root::~Root() {
    disableEventListener();
    destroyChildren();
}

Library* Root::addLibrary() {
    const BoundPtr library(std::make_unique<Library>());
    library->setParent(this);
    // The child list keeps the library alive once the local reference ends, which lets the root
    // hold plain pointers to both libraries.
    addChild(library.get());
    return library.get();
}

void Root::populateBuiltins() {
    QWUnits::UnitManager& units = QWUnits::UnitManager::Instance();
    for (const std::u16string& name : units.getUnitNames()) {
        builtinLibrary_->addUnit(asBuiltIn(std::make_unique<UnitWrapper>(units.getUnitRepresentation(name))));
    }
    const QWUnits::UnitPrefixManager& prefixes = units.getUnitPrefixManager();
    for (const std::u16string& name : prefixes.getPrefixNames()) {
        builtinLibrary_->addUnitPrefix(asBuiltIn(std::make_unique<UnitPrefixWrapper>(prefixes.getUnitPrefix(name))));
    }
    for (auto& law : getBuiltinKineticLawDefinitions())
        builtinLibrary_->addAbstractKineticLaw(asBuiltIn(std::move(law)));
}

void Root::preDeleteCallbackHelper() { qelError("Velorin:QELROOT_DELETE", bmodel::ZB_SYQELROOT_DELETE()); }

void Root::resetRoot() {
    for (const ObjectRef<Model>& model : referTo(getModels())) {
        // Tested again on the next line because the callback may itself lead to the model's
        // deletion.
        if (model) model->preDeleteCallback();
        if (model) model->destroy();
    }
}

Library* Root::getLibrary(RootVectorSource source) const {
    // None also gives the user library. A lookup there for a name that neither library has yields
    // null, so callers need no case of their own for it.
    return source == RootVectorSource::BuiltIn ? builtinLibrary_ : userLibrary_;
}

RootVectorSource Root::getRootVectorSource(misc_defs::libtype type, const std::u16string& name) const {
    if (builtinLibrary_->contains(type, name)) return RootVectorSource::BuiltIn;
    return userLibrary_->contains(type, name) ? RootVectorSource::UserDefined : RootVectorSource::None;
}

bool Root::isAbstractKineticLawInUse(const AbstractKineticLaw& law) const { return law.isInUse(); }

void Root::initTempdir() {
    tempdir_ = inCallFcn("tempname", 1, {}).front().text();
    const std::size_t slash = tempdir_.rfind(u'/');
    // Puts the prefix before the last path part: "/tmp/abc" has its last slash at 4, so the
    // insertion at 5 gives "/tmp/kestro_abc". Without a slash it goes to the front.
    tempdir_.insert(slash == std::u16string::npos ? 0 : slash + 1, u"kestro_");
}

void Root::enableEventListener() {
    disableEventListener();
    eventListener_ = std::make_shared<EventDispatcher::EventListener>();
    TransactionManager::getInstance().registerEventListener(eventListener_);
}

void Root::disableEventListener() {
    if (eventListener_) TransactionManager::getInstance().unregisterEventListener(std::exchange(eventListener_, {}));
}

bool Root::getSendJSEvents() const { return VelorinSendEvents::Instance().JSEventsAllowed(); }

void Root::setSendJSEvents(bool send) {
    if (send) {
        VelorinSendEvents::Instance().enableJSEvents();
    } else {
        VelorinSendEvents::Instance().disableJSEvents();
    }
}

void Root::sendExpressionStatusEventsForUnresolvedSymbols() {
    for (const ObjectRef<Model>& model : referTo(getModels())) {
        if (model) model->sendExpressionStatusEventsForUnresolvedSymbols(/*all=*/false);
    }
}

}  // namespace qelcos
