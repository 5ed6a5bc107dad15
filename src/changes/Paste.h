#pragma once

#include <tuple>
#include <vector>

#include "host/kxArray.h"

namespace qelcos {

class Model;
class ModelComponent;

/// Puts free components into the target's model as one undo step, under free names and fresh UUIDs.
/// `pasteStruct` has one element for each component; see `readPasteData`.
///
/// Gives a map from each old UUID to the new one and the session identifier, the components that had to be
/// created to hold or complete the pasted ones, and the model. Any failure leaves the model, its history and
/// the components as they were, so that the components can be pasted again.
std::tuple<kxArray, std::vector<ModelComponent*>, Model*> paste(std::vector<ModelComponent*> components,
                                                                ModelComponent* target, const kxArray& pasteStruct);

}  // namespace qelcos
