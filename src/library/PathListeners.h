#pragma once

namespace qelcos {

/// While connected, a change of the host's search path has every model test its unresolved names again.
/// Connecting twice is connecting once.
void connectPathListeners();
void disconnectPathListeners();

}  // namespace qelcos
