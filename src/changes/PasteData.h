#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/kxArray.h"

namespace qelcos {

class ModelComponent;

/// A component to paste, with what was noted about it when it was copied.
struct PasteItem {
    ModelComponent* component;

    /// A species' compartment; the reaction of a parameter that had one; where a reaction's plain species go.
    std::u16string parentName;

    /// For each token of its expressions, the UUID of what that meant in the source model.
    std::map<std::u16string, std::string> tokenUuids;

    /// Its parent in the target, once that is settled. Null for one that is not placed by itself.
    ModelComponent* destination = nullptr;
};

using PasteItems = std::vector<PasteItem>;

/// Pairs each component with its element of a struct array that has the fields "parentName",
/// "defaultCompartmentName", "tokens" and "uuids". Raises when that is malformed or too short.
PasteItems readPasteData(const std::vector<ModelComponent*>& components, const kxArray& pasteStruct);

}  // namespace qelcos
