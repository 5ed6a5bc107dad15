#pragma once

#include "library/Library.h"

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

    ZBContainer<Library>& getLibraryContainer() { return libraries_; }
    Library* getBuiltinLibrary() const { return builtinLibrary_; }
    Library* getUserLibrary() const { return userLibrary_; }
    Library* getLibrary(misc_defs::RootVectorSource source) const;

    /// Which library has an entry of that name; the built-in one is asked first.
    misc_defs::RootVectorSource getRootVectorSource(misc_defs::libtype type, const std::u16string& name) const;
    bool isAbstractKineticLawInUse(const AbstractKineticLaw& law) const;

    const std::u16string& getTempdir() const { return tempdir_; }
    void initTempdir();

    void enableEventListener();
    bool getSendJSEvents() const;
    void setSendJSEvents(bool send);
    void sendExpressionStatusEventsForUnresolvedSymbols();

private:
    Root();

    void preDeleteCallbackHelper() override;
    void populateBuiltins();

    ZBContainer<Model> models_{*this};
    ZBContainer<Library> libraries_{*this};
    Library* builtinLibrary_ = nullptr;
    Library* userLibrary_ = nullptr;
    std::u16string tempdir_;
    std::shared_ptr<TransactionFramework::EventListener> eventListener_;
};

}  // namespace qelcos
