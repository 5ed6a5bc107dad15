#pragma once

#include <unordered_map>
#include <unordered_set>

#include "changes/PasteData.h"
#include "toolbox/ObjectRef.h"

namespace qelcos {

class Compartment;
class KineticLaw;
class Model;
class Reaction;
class SymbolTable;

/// A temporary model in which pasted components meet before they enter the target, so that renaming one
/// rewrites the expressions of the others and of nothing else. No script can reach the model, and whatever
/// is still in it dies with the stage.
class PasteStage {
public:
    PasteStage();
    ~PasteStage();

    /// Stages the components for pasting into `target`'s model.
    void add(const PasteItems& items, const ModelComponent& target);

    Model& getModel() const;
    SymbolTable& getTable() const;

    /// Adds it if need be.
    Compartment& getCompartment(const std::u16string& name);

    /// The law of a new reaction that only holds parameters.
    KineticLaw& addPlaceholderKineticLaw();

    /// Gives such a law's reaction the name, which an emptied placeholder may have to give up.
    void namePlaceholder(KineticLaw& law, const std::u16string& name);

    /// Has the model forget its names and tell no one, so that no text changes as the components leave.
    /// From here on it is good only for `release`.
    void dissolve(const PasteItems& items);

    /// Makes a staged component free again. The caller keeps it alive.
    static void release(ModelComponent& component);

private:
    /// Places a free component below `parent`, under a free name when a namesake was staged there before it.
    void stage(ModelComponent& component, ModelComponent& parent);
    void addParameter(const PasteItem& item, const std::unordered_set<std::u16string>& pastedReactions);
    void addReaction(const PasteItem& item, const Model& targetModel);
    void addShieldingSpecies(const PasteItems& items, const ModelComponent& target);

    BoundPtr<Model> model_;
    std::unordered_map<std::u16string, KineticLaw*> placeholderLaws_;
};

/// Hands a free component other than a reaction to `parent` by the copy operation of its kind. A kind that
/// cannot be pasted stays free.
void placeComponent(ModelComponent& component, ModelComponent& parent);

}  // namespace qelcos
