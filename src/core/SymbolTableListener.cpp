// A holder of names leaving all that it listens and waits for.

#include "core/SymbolTableListener.h"

#include "core/ModelComponent.h"
#include "core/UndefinedNamespace.h"

namespace qelcos {

SymbolTableListener::~SymbolTableListener() {
    for (ModelComponent* component : attachedTo_) component->listeners_.remove(this);
    attachedTo_.clear();
    detachListeners();
}

void SymbolTableListener::detachListeners() {
    while (!parkedUnder_.empty()) UndefinedNamespace::removeListener(*parkedUnder_.back(), *this);
    while (!attachedTo_.empty()) attachedTo_.front()->removeListener(this);
}

}  // namespace qelcos
