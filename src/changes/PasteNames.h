#pragma once

#include "changes/PasteData.h"

namespace qelcos {

class PasteStage;

/// Settles the destination of every item, and renames on the stage those whose names are taken there. Gives
/// the compartments and kinetic laws that it had to add to the target's model as destinations.
std::vector<ModelComponent*> prepareNames(PasteItems& items, PasteStage& stage, ModelComponent& target);

}  // namespace qelcos
