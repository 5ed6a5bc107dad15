#pragma once

#include <memory>
#include <vector>

#include "changes/PasteData.h"
#include "toolbox/ObjectRef.h"
#include "toolbox/PropertyValue.h"

namespace qelcos {

class Model;

/// What the pasted components and everything below them were before a paste, so that a paste that fails
/// gives them back to the user as they were, ready for another try.
class PasteRescue {
public:
    /// Notes their present state; before the paste changes anything.
    explicit PasteRescue(const PasteItems& items);
    ~PasteRescue();
    PasteRescue(const PasteRescue&) = delete;
    PasteRescue& operator=(const PasteRescue&) = delete;

    /// Takes them out of the stage and the target, alive, and cuts them loose from the undo steps that would
    /// delete them; the target's reactions then name species as its compartments ask. Call it while the stage
    /// still stands and before the target rolls back.
    void takeBack(Model& target) noexcept;

    /// Gives them their former names, identities, texts and values again, once the stage is gone and the
    /// target has rolled back.
    void restore() noexcept;

private:
    struct Saved {
        BoundPtr<ModelComponent> object;
        std::vector<const ZBCOSAPI*> children;
        std::vector<std::unique_ptr<PropertyValue>> values;
        AnchorPtr references;
        bool isPasted = false;
    };

    void save(ModelComponent& object, bool isPasted);

    /// Parents before children.
    std::vector<Saved> saved_;
};

}  // namespace qelcos
