#include "settings/ModelModifier.h"

#include "core/DisplayName.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

void ModelModifier::initialize(const std::shared_ptr<SymbolTable>& table) {
    detachListeners();
    setSymbolTable(table);
    resolveAndListen();
}

void ModelModifier::cleanupOnRemoveFromTree() {
    detachListeners();
    if (const auto& table = getSymbolTable()) table->removeComponent(*this);
}

void ModelModifier::updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) {
    if (TransactionFramework::TransactionManager::getInstance().getMode(*this) == TransactionFramework::Mode::Normal) {
        keepMeanings(component);
    }
    namesChanged(component, {bracketNameIfNotValidIdentifier(component.getName()), component.getQualifiedKey()});
    sendExpressionStatusEvent();
}

void ModelModifier::updateAllExpressionsForComponentRemoved(const ModelComponent& component) {
    updateAllExpressionsForNewlyResolvedSymbols(component);
}

void ModelModifier::updateAllExpressionsForComponentNameChange(const ModelComponent& component,
                                                               const std::u16string& oldName,
                                                               const std::u16string& oldQualifiedName) {
    namesChanged(component, {oldName, oldQualifiedName});
    sendExpressionStatusEvent();
}

void ModelModifier::updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) {
    // Both names as expressions write them: a bare `p.q` would read as the qualified name of another component.
    const Rename rename = getSymbolTable()->describeRename(component, newName);
    updateComponentNameOrPQN(component, rename.newName, rename.newQualifiedName);
}

void ModelModifier::updateAllExpressionsForParentComponentRename(const ModelComponent&, const ModelComponent& child,
                                                                 const std::u16string&, const std::u16string&,
                                                                 const std::u16string& newQualifiedName) {
    updateComponentNameOrPQN(child, bracketNameIfNotValidIdentifier(child.getName()), newQualifiedName);
}

const ModelComponent* ModelModifier::lostMeaning(const std::u16string& text, const ModelComponent* former,
                                                 const ModelComponent& newcomer, SymbolTable::ScopeFlag scope) const {
    if (!former || former == &newcomer) return nullptr;
    // A plain name with a dot, which a row may keep while it resolves, reads as a qualified one, and so the
    // newcomer can take it over by its qualified name as well as by its plain one.
    const auto [qualified, plain] = SymbolTable::parseName(text, true);
    const bool named = qualified.empty() ? plain == bracketNameIfNotValidIdentifier(newcomer.getName())
                                         : parseDisplayName(text).singleName == newcomer.getName() ||
                                               qualified == newcomer.getQualifiedKey();
    if (!named) return nullptr;
    return getSymbolTable()->resolve(text, scope, true) == former ? nullptr : former;
}

bool ModelModifier::canStayPlain(const std::u16string& text, const ModelComponent& component,
                                 const std::u16string& newName, SymbolTable::ScopeFlag scope) const {
    if (parseDisplayName(text).singleName != component.getName()) return false;

    // A name with a dot is read as a qualified one first, so it is not enough that no namesake exists.
    const SymbolTable& table = *getSymbolTable();
    if (const ModelComponent* meant = table.resolve(newName, scope, true)) return meant == &component;
    const auto token = bracketNameIfNotValidIdentifier(parseDisplayName(newName).singleName);
    return scope != SymbolTable::ScopeFlag::Species || !table.findSpecies(token).found;
}

}  // namespace qelcos
