#pragma once

#include <map>
#include <string>

#include "adt/IndexedList.h"

namespace qelcos {

class ModelComponent;
class PropertyUsageMap;
struct ParkedName;

/// The side of a reaction, rule, event, observable, dose or variant that hears when a name it uses changes
/// its meaning. It knows what it listens to, and leaves all of that when it is destroyed.
class SymbolTableListener {
public:
    /// `holder` is the component that this is a base of: pass `this`.
    explicit SymbolTableListener(ModelComponent* holder) : holder_(*holder) {}
    virtual ~SymbolTableListener();
    SymbolTableListener(const SymbolTableListener&) = delete;
    SymbolTableListener& operator=(const SymbolTableListener&) = delete;

    ModelComponent& getHolder() const { return holder_; }

    /// Leaves every component and every name that it waits for. Harmless without a symbol table.
    void detachListeners();

    /// Resolves every name anew and listens to the results. It does nothing without a symbol table, and
    /// records no undo step. A rebuild of the table calls it.
    virtual void resolveAndListen() = 0;

    /// Adds a record for each of this holder's references to `used`.
    virtual void recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const = 0;

    virtual void sendExpressionStatusEvent() = 0;

    /// These three come after the table has changed.
    virtual void updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) = 0;
    virtual void updateAllExpressionsForComponentRemoved(const ModelComponent& component) = 0;
    virtual void updateAllExpressionsForComponentNameChange(const ModelComponent& component,
                                                            const std::u16string& oldName,
                                                            const std::u16string& oldQualifiedName) = 0;

    /// These two come before the rename or the move, while the old names still stand.
    virtual void updateAllExpressionsForParentComponentRename(const ModelComponent& parent, const ModelComponent& child,
                                                              const std::u16string& newParentName,
                                                              const std::u16string& oldQualifiedName,
                                                              const std::u16string& newQualifiedName) = 0;
    virtual void updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) = 0;

    /// For a rename that changes no meaning but the component's own names (the table decides when): whether this
    /// holder can follow it by rewriting its texts alone, and the rewriting, given the component's old names with
    /// their new ones and its old plain name. A holder that follows so has the new names mean the component,
    /// announces what `updateExpressionsForRename` would, records the change of its texts for undo when `record`
    /// says so, and hears nothing more of the rename; it answers whether it wrote the plain name. One that cannot
    /// has every holder follow the full way.
    virtual bool canFollowQuietRename(const ModelComponent& /*component*/) const { return false; }
    virtual bool followQuietRename(const ModelComponent& /*component*/,
                                   const std::map<std::u16string, std::u16string>& /*renamed*/,
                                   const std::u16string& /*plainName*/, bool /*record*/) {
        return false;
    }

    /// Whether rewriting the texts back, from the new names to the old, would give them back as they are. Where it
    /// would for every holder, the rename's undo and redo are such renames too, and the holders record nothing.
    virtual bool followsReversibly(const std::map<std::u16string, std::u16string>& /*renamed*/) const { return false; }

    /// Announces the use counts that setting its texts would: of what it alone uses.
    virtual void confirmSoleUses() {}

private:
    friend class ModelComponent;
    friend class SymbolNamespace;
    friend class SymbolTable;
    friend class UndefinedNamespace;

    /// Called last, once everyone concerned has been told of an addition, a removal or a change of name.
    virtual void tableSettled() {}

    ModelComponent& holder_;
    IndexedList<ModelComponent> attachedTo_;
    IndexedList<ParkedName> parkedUnder_;

    /// This holder's place in the long list of listeners of one component, so that the list needs no hash to find
    /// it. A holder is seldom in more than one such list, as a reaction whose rate names the enzyme that every rate
    /// names; the lists of any others file its place themselves.
    struct ListedPlace {
        const ModelComponent* in = nullptr;
        PlaceKeeper::Place place = PlaceKeeper::kNoPlace;
    };
    ListedPlace listedPlace_;
};

}  // namespace qelcos
