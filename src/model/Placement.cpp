/*
 * Holds the steps that creating, copying, loading and moving a component share: name checks,
 * checks on stored data, and the choice of a name at the new place. A failed check raises, except
 * in canStandInEquation, which leaves that to its caller. A move must pass errorUnlessInSameModel
 * before it asks for a name, because the two naming functions use the moved component's symbol
 * table without testing for one.
 */
#include "model/Placement.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "core/Checks.h"
#include "core/ExpressionBasedComponent.h"
#include "core/QuantityComponent.h"
#include "model/Model.h"
#include "model/ModelMessages.h"

namespace qelcos {

bool canStandInEquation(const std::u16string& name) {
    // Every species' name passes here as it is copied or loaded: one pass over it finds an arrow.
    const auto arrow = [](char16_t first, char16_t second) { return first == u'-' && second == u'>'; };
    // "a->b" is refused, while "a-b>c" passes because the two characters are not adjacent. Only
    // the exact name "null" is reserved, so "null1" passes.
    return !name.empty() && name != u"null" && std::ranges::adjacent_find(name, arrow) == name.end();
}

void errorUnlessFree(const ModelComponent& component, bool isFree) {
    if (!isFree) qelError("Velorin:InvalidObject", bmodel::ComponentAlreadyPlaced(describe(component)));
}

void errorIfNameRepeated(std::span<const ModelComponent* const> components) {
    // The set holds views rather than copies, so the names must stay unchanged until the loop
    // ends.
    std::unordered_set<std::u16string_view> names;
    for (const ModelComponent* component : components) {
        if (!names.insert(component->getName()).second) {
            qelError("Velorin:InvalidObject", bmodel::StoredNameRepeated(describe(*component)));
        }
    }
}

void withdrawFromModel(QuantityComponent& quantity) {
    Model* model = quantity.getModel();
    if (!model) return;
    model->getSymbolTable()->removeComponent(quantity);
    model->removeComponentFromConfigSets(quantity);
}

void settleCopyName(ModelComponent& copy, const ModelComponent& target, const std::u16string& option) {
    target.errorIfObjectNotInModel();
    const SymbolTable& table = *target.getSymbolTable();
    if (parseMoveOrCopyOption(option) == NameClash::Force) {
        // The copy is in no list yet, so its name is set directly; the addition that follows
        // registers it under the settled name.
        copy.setNameInternal(table.getCopyName(copy, {&target}));
    } else {
        table.errorIfDuplicateName(copy.getName(), copy.getEnumType(), &target);
    }
}

void errorUnlessInSameModel(const ModelComponent& moved, const ModelComponent& target) {
    moved.errorIfObjectNotInModel();
    target.errorIfObjectNotInModel();
    if (moved.getModel() != target.getModel()) {
        qelError("Velorin:CannotMoveComponentBetweenModels", bmodel::CannotMoveComponentBetweenModels(describe(moved)));
    }
}

std::u16string getNameAfterMove(const ModelComponent& moved, const ModelComponent& target, NameClash clash) {
    const SymbolTable& table = *moved.getSymbolTable();
    if (clash == NameClash::Force) return table.getCopyName(moved, {&target});
    // The table's own error is caught and replaced, so the caller is told of a conflict of the
    // move.
    if (!passes([&] { table.errorIfDuplicateName(moved.getName(), moved.getEnumType(), &target); })) {
        qelError("Velorin:NamingConflictOnMove", bmodel::NamingConflictOnMove(moved.getName(), describe(moved)));
    }
    return moved.getName();
}

std::u16string getInterimName(const ModelComponent& moved) {
    return moved.getSymbolTable()->getUnusedName(moved.getName());
}

void runInPassing(bool passing, FunctionRef<void()> part) {
    if (!passing) return part();
    const tessal::WarningScope quiet([](const tessal::Warning&) { return true; });
    part();
}

}  // namespace qelcos
