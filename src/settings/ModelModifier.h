#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "core/ModelComponent.h"
#include "core/SymbolTable.h"
#include "core/SymbolTableListener.h"

namespace qelcos {

/// What doses and variants share. Each changes a simulation while it is active, and names quantities of
/// the model in texts that follow their renames.
class ModelModifier : public ModelComponent, public SymbolTableListener {
public:
    bool getActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    /// Leaves the table held so far, and resolves the names in this one, which may be null.
    void initialize(const std::shared_ptr<SymbolTable>& table);

    void cleanupOnRemoveFromTree() override;
    void updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) override;
    void updateAllExpressionsForComponentRemoved(const ModelComponent& component) override;
    void updateAllExpressionsForComponentNameChange(const ModelComponent& component, const std::u16string& oldName,
                                                    const std::u16string& oldQualifiedName) override;
    void updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) override;
    void updateAllExpressionsForParentComponentRename(const ModelComponent& parent, const ModelComponent& child,
                                                      const std::u16string& newParentName,
                                                      const std::u16string& oldQualifiedName,
                                                      const std::u16string& newQualifiedName) override;

protected:
    ModelModifier() : SymbolTableListener(this) {}

    /// The copy is inactive.
    ModelModifier(const ModelModifier& other) : ModelComponent(other), SymbolTableListener(this) {}

    /// Resolves anew whatever named `component` or uses one of these table keys.
    virtual void namesChanged(const ModelComponent& component, std::initializer_list<std::u16string> keys) = 0;

    /// Gives a qualified name to each text that meant another component until `newcomer`, a namesake, made its
    /// plain name ambiguous, as expressions do. Undo and redo restore the texts by themselves.
    virtual void keepMeanings(const ModelComponent& newcomer) = 0;

    /// The component that `text` meant before `newcomer` came, when the text could name the newcomer and no
    /// longer means that component, so that it must take that component's qualified name; else null.
    const ModelComponent* lostMeaning(const std::u16string& text, const ModelComponent* former,
                                      const ModelComponent& newcomer, SymbolTable::ScopeFlag scope) const;

    /// Rewrites the texts that name `component`, which still has its old name and place.
    virtual void updateComponentNameOrPQN(const ModelComponent& component, const std::u16string& newName,
                                          const std::u16string& newQualifiedName) = 0;

    /// Whether `text` names the component without a qualifier, and `newName` can do the same in its place
    /// when it is looked up in `scope`.
    bool canStayPlain(const std::u16string& text, const ModelComponent& component, const std::u16string& newName,
                      SymbolTable::ScopeFlag scope) const;

private:
    bool active_ = false;
};

}  // namespace qelcos
