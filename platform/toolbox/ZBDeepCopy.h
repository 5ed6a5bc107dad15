#pragma once

#include <memory>

#include "host/COSInterface.h"
#include "toolbox/ObjectRef.h"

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

/// A parentless copy of one object that a parent or a handle owns.
template <class T>
BoundPtr<T> copyobj(const T& source) {
    bool alreadyCopied = false;
    const kcos::COSInterfacePtr copy = ZBDeepCopy().copy(*source.releaseCOSInterfacePtr(), alreadyCopied);
    return BoundPtr<T>(static_cast<T*>(getBoundObject(*copy)));
}

}  // namespace qelcos
