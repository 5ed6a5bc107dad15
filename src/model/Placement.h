#pragma once

#include <memory>
#include <span>
#include <string>

#include "changes/TransactionLambdaFactory.h"
#include "core/EventRecords.h"
#include "core/ExpressionBasedComponent.h"
#include "core/FunctionRef.h"
#include "core/SymbolTable.h"
#include "toolbox/STDStringHelpers.h"

/// What creating, copying, loading and moving have in common for the components of a model.
namespace qelcos {

class QuantityComponent;

/// Whether the caller has looked the name up below the parent, and found no component of the kind there.
enum class NameLookup { Needed, FoundFree };

/// A new component, in no list yet, under a name that it may take below `parent`. Raises when it may not.
template <class T>
std::unique_ptr<T> makeNamed(std::u16string name, const ModelComponent& parent,
                             NameLookup lookup = NameLookup::Needed) {
    parent.errorIfObjectNotInModel();
    STDStringHelpers::trimWhitespace(name);
    auto component = std::make_unique<T>();
    const SymbolTable& table = *parent.getSymbolTable();
    if (lookup == NameLookup::FoundFree) {
        table.errorIfDuplicateNameOfFree(name, component->getEnumType());
    } else {
        table.errorIfDuplicateName(name, component->getEnumType(), &parent);
    }
    ModelComponent::commonNameChecks(name);
    T::validateNameStatic(name);
    component->setNameInternal(std::move(name));
    return component;
}

/// The same with a value, which is checked first.
template <class T>
std::unique_ptr<T> makeQuantity(std::u16string name, double value, const ModelComponent& parent) {
    T::verifyValueStatic(value);
    auto quantity = makeNamed<T>(std::move(name), parent);
    quantity->setValue(value);
    return quantity;
}

/// False for a name that a reaction's equation would read as something else.
bool canStandInEquation(const std::u16string& name);

/// Stored data is not trusted: this raises unless `isFree`, so that no component ends up in two lists.
void errorUnlessFree(const ModelComponent& component, bool isFree);

/// Stored data is not trusted: this raises for the first component whose name an earlier one has.
void errorIfNameRepeated(std::span<const ModelComponent* const> components);

/// Makes a free component a child of `parent`, and registers it if that has a symbol table. It records nothing.
template <class T>
void adopt(ModelComponent& parent, ZBContainer<T>& container, T& component) {
    errorUnlessFree(component, !component.getParent());
    component.setParent(&parent);
    container.append(&component);
    component.setSymbolTable(parent.getSymbolTable());
    if (const auto& table = parent.getSymbolTable()) table->addComponentBeforeHolders(component);
}

/// The same as a part of an edit of the model that the caller has just opened, and that takes the addition back
/// if the caller raises later; undo takes it back by deleting the component.
template <class T>
void addInOpenEdit(ModelComponent& parent, ZBContainer<T>& container, T& component,
                   std::u16string_view undoDescription) {
    const CallersOfArrivals callers(parent.getSymbolTable().get(), component.getName());
    adopt(parent, container, component);
    callers.warnOfHiddenCalls();
    recordAddition(component, undoDescription);
    component.setModelCompileNeeded();
}

/// The same as an edit of its own.
template <class T>
void addUndoably(ModelComponent& parent, ZBContainer<T>& container, T& component, std::u16string_view undoDescription) {
    auto edit = openTransaction(parent);
    addInOpenEdit(parent, container, component, undoDescription);
    edit->commit();
}

/// Takes a quantity out of its model's symbol table and configuration sets.
void withdrawFromModel(QuantityComponent& quantity);

/// Raises if the copy's name is taken below `target`, or under "force" gives it a free one.
void settleCopyName(ModelComponent& copy, const ModelComponent& target, const std::u16string& option);

void errorUnlessInSameModel(const ModelComponent& moved, const ModelComponent& target);

/// The name that a moved component will have below `target`. Under `Strict` one that is taken raises.
std::u16string getNameAfterMove(const ModelComponent& moved, const ModelComponent& target, NameClash clash);

/// A name to go by during a forced move. No component has it and no expression waits for it, so the
/// rename at the end of the move cannot carry off a reference to something else.
std::u16string getInterimName(const ModelComponent& moved);

/// Runs a part of a forced move in which the component goes by a name that it does not keep: the interim name, or
/// its own name on the way to and from the interim one when it ends under that name again. What the part would
/// warn of then concerns no state that the move leaves, so with `passing` it warns of nothing.
void runInPassing(bool passing, FunctionRef<void()> part);

/// Puts the component at the end of `to` and announces the move. The caller then pushes the closure that
/// moves it back; the one pushed here restores its position after that.
template <class T>
void relink(T& component, ZBContainer<T>& from, ZBContainer<T>& to, std::u16string_view undoDescription) {
    pushUndo(component, TransactionLambdaFactory::getReorderContainerLambda(component, from), undoDescription);
    const BoundPtr<T> keepAlive(&component);
    from.remove(&component);
    to.append(&component);
    pushRecord<EventDispatcher::ObjectMoved>(component);
}

}  // namespace qelcos
