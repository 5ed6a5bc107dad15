#pragma once

#include "library/Library.h"
#include "library/LibrarySynchronization.h"

namespace qelcos {

namespace TransactionFramework {
class EventListener;
}

/// The top of the tree: the models of a host session and its two libraries.
class Root final : public ModelComponent {
public:
    /// The session's root, created with its host object on first use.
    static Root* getInstance();

    /// Destroys the root and all below it. The next `getInstance` builds a fresh one.
    static void cleanupForUnitTest();

    ~Root() override;

    const char* getType() const override { return "qelroot"; }
    bcomptype getEnumType() const override { return bcomptype::Root; }
    void fillFullyQualifiedName(std::u16string&) const override {}

    /// A model enters and leaves this list by itself.
    ZBContainer<Model>& getModelContainer() { return models_; }
    const IndexedList<Model>& getModels() const { return models_.items(); }

    /// Destroys every model. The libraries stay.
    void resetRoot();

    Library* getBuiltinLibrary() const { return builtinLibrary_; }
    Library* getUserLibrary() const { return userLibrary_; }
    Library* getLibrary(misc_defs::RootVectorSource source) const;

    /// Which library has an entry of that name; the built-in one is asked first.
    misc_defs::RootVectorSource getRootVectorSource(misc_defs::libtype type, const std::u16string& name) const;
    bool isAbstractKineticLawInUse(const AbstractKineticLaw& law) const;

    // Edits of the user library. None of them can be undone.

    void addObject(ModelComponent& entry);

    /// An entry equivalent to the one that has its name is not added. Another replaces a user's entry, which lives
    /// on without a parent. It raises for a built-in name and for whatever else the units manager refuses.
    /// `addUnit` gives the unit that has the name afterwards.
    UnitWrapper* addUnit(UnitWrapper* unit);
    void addUnitPrefix(UnitPrefixWrapper* prefix);

    /// Raises when another law has its name.
    void addAbstractKineticLaw(AbstractKineticLaw* law);

    /// A unit or a prefix stands for its name. An entry that is not there, and a law that is built in or in use,
    /// only warn.
    void removeObject(ModelComponent& entry);

    /// `type` is "unit", "unitprefix" or "kineticlaw".
    void removeByTypeAndName(const std::u16string& type, const std::u16string& name);

    void enableSynchronizationOfLibrariesToDisk() { synchronization_.enable(); }

    const std::u16string& getTempdir() const { return tempdir_; }
    void initTempdir();

    /// Has the committed changes dispatched, once each however often this is called.
    void enableEventListener();
    bool getSendJSEvents() const;
    void setSendJSEvents(bool send);
    void sendExpressionStatusEventsForUnresolvedSymbols();

private:
    Root();

    void preDeleteCallbackHelper() override;
    Library* addLibrary();
    void populateBuiltins();
    void disableEventListener();

    void announceAddition(ModelComponent& entry);
    void dropEntry(ModelComponent* entry);
    void removeAbstractKineticLaw(AbstractKineticLaw& law);
    void removeUnitOrPrefix(misc_defs::libtype type, const std::u16string& name);

    ZBContainer<Model> models_{*this};
    Library* builtinLibrary_ = nullptr;
    Library* userLibrary_ = nullptr;
    std::u16string tempdir_;
    LibrarySynchronization synchronization_;
    std::shared_ptr<TransactionFramework::EventListener> eventListener_;
};

}  // namespace qelcos
