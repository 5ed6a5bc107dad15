#pragma once

#include <memory>

#include "host/COSInterface.h"

namespace qelcos {

/// Copies objects property by property. It keeps every copy alive for as long as it lives itself.
class ZBDeepCopy {
public:
    ZBDeepCopy();
    ~ZBDeepCopy();

    /// A parentless copy. `alreadyCopied` says that an earlier call made it. A failure destroys what it made.
    kcos::COSInterfacePtr copy(kcos::COSInterface& source, bool& alreadyCopied);

private:
    class Copier;
    std::unique_ptr<Copier> copier_;
};

}  // namespace qelcos
