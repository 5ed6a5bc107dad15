#pragma once

#include <memory>
#include <string>

#include "core/Edit.h"
#include "core/ModelComponent.h"
#include "core/ZBContainer.h"

namespace qelcos {

/// Makes the closures that undo adding, deleting and moving components.
class TransactionLambdaFactory {
public:
    /// Announces that the component was added, and gives the closure that deletes it again.
    static UndoFunction getDeleteLambdaAndSendObjectAddedEvent(ModelComponent& component);
    static UndoFunction getDeleteLambda(ModelComponent& component);

    /// A closure that moves `object` to where it now stands in `container` and among the owner's children.
    template <class T>
    static UndoFunction getReorderContainerLambda(T& object, ZBContainer<T>& container) {
        return undoOn(object, [owner = ObjectRef(container.getOwner()), &container,
                               position = container.positionOf(&object)](T& live) {
            if (owner) container.moveTo(&live, position);
        });
    }

    /// A closure that owns `object`, which is about to leave `container`. It hands the object to `add`,
    /// which appends it to that container and pushes the opposite step, and restores its position.
    template <class T, class Add>
    static UndoFunction getAddObjectLambda(T& object, ZBContainer<T>& container, Add add) {
        return [reorder = getReorderContainerLambda(object, container), owner = ObjectRef(container.getOwner()),
                held = std::make_shared<std::unique_ptr<T>>(&object), add = std::move(add)] {
            if (!owner) return;
            // The handle takes over before anything can raise.
            BoundPtr<T> restored(std::move(*held));
            add(*restored);
            reorder();
        };
    }
};

/// Ends an add: announces the component and records its deletion as the undo step.
void recordAddition(ModelComponent& component, const Description& description);

/// The whole of `handleDelete` for a component in `container`. It leaves the tree and loses its handles,
/// and the undo step keeps it for `addBack(component)`. Outside a transaction it may be freed on return.
template <class T, class Add>
void deleteUndoably(T& component, ZBContainer<T>& container, Add addBack, const Description& description) {
    auto edit = openTransaction(component);
    edit->push(TransactionLambdaFactory::getAddObjectLambda(component, container, std::move(addBack)), description);
    component.disconnectFromTree();
    component.destroyCOSInterface();
    container.remove(&component);
    component.setParent(nullptr);
    edit->commit();
}

}  // namespace qelcos
