/*
 * Has either of two search path events make the root's models test their unresolved names again.
 */
#include "library/PathListeners.h"

#include "host/SearchPath.h"
#include "library/Root.h"

namespace qelcos {
namespace {

using namespace Orvane::PathManagement;

ScopedConnection pathChanged;
ScopedConnection pathRefreshed;

// Looks the root up when the event arrives, so no subscription holds a pointer to a root since
// replaced.
void retestUnresolvedNames() { Root::getInstance()->sendExpressionStatusEventsForUnresolvedSymbols(); }

}  // namespace

void connectPathListeners() {
    pathChanged = subscribe(PathEvent::PathHasBeenChanged, retestUnresolvedNames);
    pathRefreshed = subscribe(PathEvent::PathHasBeenRefreshed, retestUnresolvedNames);
}

void disconnectPathListeners() {
    pathChanged.reset();
    pathRefreshed.reset();
}

}  // namespace qelcos
