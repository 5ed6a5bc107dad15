#include "settings/ChildConfigurationSet.h"

#include "settings/ConfigurationSet.h"

namespace qelcos {

const ZBCOSAPI* ChildConfigurationSet::getUndoKey() const { return parent_ ? parent_->getUndoKey() : this; }

void ChildConfigurationSet::handleDelete() {
    if (parent_) parent_->removeOptions(*this);
    ZBCOSAPI::handleDelete();
}

Model* ChildConfigurationSet::getModel() const { return parent_ ? parent_->getParentModel() : nullptr; }

void ChildConfigurationSet::setCompileNeeded(bool needed) {
    if (parent_) parent_->setCompileNeeded(needed);
}

}  // namespace qelcos
