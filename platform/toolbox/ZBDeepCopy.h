#pragma once

#include <functional>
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

    /// While a tree is being copied: the copy made of `source` as part of it, or null. Copies can thus take
    /// over what their sources have worked out about one another instead of working it out again.
    static ZBCOSAPI* copyInTree(const ZBCOSAPI& source);

    /// While a tree is being copied: notes whether a copy took over all that its source had worked out, for
    /// the code that puts the copy in place, which asks once.
    static void noteTakenOver(const ZBCOSAPI& copy, bool whole);
    static bool takeTakenOver(const ZBCOSAPI& copy);

    /// While a tree is being copied: runs `finish` once the whole tree is, while `copyInTree` still answers, for
    /// a copy that refers to objects that the tree may copy after it. Outside a copy it runs at once.
    static void whenTreeCopied(std::function<void()> finish);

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
