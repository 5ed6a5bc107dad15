#pragma once

#include <map>
#include <vector>

#include "core/ComponentType.h"
#include "host/COSInterface.h"

namespace qelcos {

class ModelComponent;

/// Tells the host, which keeps the user library on disk, when its stored copy is out of date.
class LibrarySynchronization {
public:
    /// Until this call the others do nothing. It does not reach back to the entries added before it.
    void enable() { enabled_ = true; }

    /// Reports each later change of the entry's properties.
    void startListening(const ModelComponent& entry);
    void stopListening(const ModelComponent& entry);

    /// Asks the host to store the entries of this kind. A user error of the host is only a warning.
    void syncLibraryToDisk(bcomptype type) const;

private:
    bool enabled_ = false;

    /// By the session identifier of their entry.
    std::map<double, std::vector<kcos::COSInterface::ListenerId>> listeners_;
};

}  // namespace qelcos
