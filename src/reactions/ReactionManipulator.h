#pragma once

#include <boost/container/small_vector.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reactions/ReactionExpression.h"

namespace qelcos {

class Compartment;
class Model;

/// Finds in one model the species that equations name, and creates the species and compartments it lacks.
/// Its caller holds the transaction.
class ReactionManipulator {
public:
    /// Raises unless the text, which gave `parsed`, is an equation whose names suit the model, which may be null.
    /// It creates nothing, and gives the parse, which is read where it lies rather than moved.
    static const ParsedReaction& verify(const std::optional<ParsedReaction>& parsed, const std::u16string& text,
                                        const Model* model);

    /// Raises unless the text is one species name.
    static ReactionToken parseSpeciesName(const std::u16string& text);
    [[noreturn]] static void errorCompartmentNeeded(const std::u16string& speciesName);

    /// The first of `species` whose partially qualified name is `name`; null when none is.
    static Species* getSpeciesByPQN(const std::vector<Species*>& species, std::u16string_view name);

    explicit ReactionManipulator(Model& model) : model_(model) {}

    /// A plain name means the model's only compartment.
    Species* findOrCreate(const ReactionToken& token);

    /// `source` itself if it is the model's, else its namesake in a compartment of the same name, or a copy.
    Species* findOrCopy(Species& source);

    /// The same for a term that comes from elsewhere. A plain name means `plainCompartment`.
    Species* findOrCopy(const ReactionTerm& term, const std::u16string& plainCompartment);

    /// In the order of their creation.
    std::vector<ModelComponent*> getCreated() const { return {created_.begin(), created_.end()}; }

private:
    bool holds(const Species& species) const;
    Compartment& findOrCreateCompartment(const std::u16string& name);
    Species* findOrAdd(Compartment& compartment, const std::u16string& name, Species* source);

    Model& model_;
    /// An equation seldom creates more than its species, so this needs no block of its own.
    boost::container::small_vector<ModelComponent*, 4> created_;
};

}  // namespace qelcos
