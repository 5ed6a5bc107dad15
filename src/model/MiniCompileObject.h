#pragma once

#include <cstdint>
#include <vector>

#include "host/kxArray.h"

namespace qelcos {

class Dose;
class Event;
class KineticLaw;
class Model;
class Observable;
class QuantityComponent;
class Reaction;
class Rule;
class Species;

/// What a compiler reads of a model: all its quantities in compile order, and its active reactions, rules,
/// events and observables. It owns no component, and holds only while the model does not change.
struct MiniCompileObject {
    /// Fills a new bundle, but for the doses.
    void initialize(const Model& model);
    void setDoses(std::vector<Dose*> given) { doses = std::move(given); }

    std::vector<Species*> species;

    /// The model's parameters, those of all reactions, active or not, and the compartments.
    std::vector<QuantityComponent*> parameters;
    std::vector<Reaction*> reactions;

    /// One for each reaction; null where it has none.
    std::vector<KineticLaw*> kineticLaws;
    std::vector<Rule*> rules;
    std::vector<Event*> events;
    std::vector<Observable*> observables;
    std::vector<Dose*> doses;

    /// For the species and then the parameters; for the species alone.
    std::vector<std::int16_t> constantFlags;
    std::vector<std::int16_t> boundaryFlags;

    /// Sparse, species by reactions; the first is negative. `[]` when either list is empty.
    kxArray reactantMatrix;
    kxArray productMatrix;

private:
    void collectCompileQuantities(const Model& model);
    void createReactantProductMatrices();
};

}  // namespace qelcos
