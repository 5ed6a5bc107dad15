/*
 * Checks a parsed equation against a model, then turns its names into species and adds what the
 * model lacks. `verify` creates nothing, so calling it ahead of the find methods lets a bad
 * equation fail with the model unchanged. Unless the model already holds the species, the find
 * methods settle on a compartment and end in `findOrAdd`. What `findOrCreateCompartment` and
 * `findOrAdd` add goes into `created_`, a new compartment ahead of the species put in it.
 */
#include "reactions/ReactionManipulator.h"

#include <algorithm>

#include "core/SymbolTable.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Species.h"
#include "reactions/ReactionMessages.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/ZBDeepCopy.h"

namespace qelcos {
namespace {

constexpr const char* kBadParse = "Velorin:ReactionParser:BadParse";

// `null` alone stands for an empty side and passes; `null + A` has two tokens, one of them null,
// and does not.
bool mixesNullWithOthers(const ReactionTokens& side) {
    return side.size() > 1 && std::ranges::any_of(side, &ReactionToken::isNull);
}

}  // namespace

Species* ReactionManipulator::getSpeciesByPQN(const std::vector<Species*>& species, std::u16string_view name) {
    const auto found = std::ranges::find_if(
        species, [name](const Species* candidate) { return candidate->getPartiallyQualifiedName() == name; });
    return found == species.end() ? nullptr : *found;
}

const ParsedReaction& ReactionManipulator::verify(const std::optional<ParsedReaction>& parsed,
                                                  const std::u16string& text, const Model* model) {
    // `qelError` does not return, which lets the lines below dereference `parsed`.
    if (!parsed) qelError(kBadParse, bmodel::ZB_REACTION_PARSE_ERROR(text));

    bool anyQualified = false;
    bool anyPlain = false;
    for (const auto* side : {&parsed->reactants, &parsed->products}) {
        for (const ReactionToken& token : *side) {
            if (token.isNull()) continue;
            // A model refuses the empty name of `[]` when it comes to add the species.
            if (!model && token.name.empty()) qelError(kBadParse, bmodel::ZB_REACTION_PARSE_ERROR(text));
            (token.compartment.empty() ? anyPlain : anyQualified) = true;
            // `anyPlain` first turns true at the plain token itself, so the message names that
            // token. With several compartments `A -> cell.B` therefore fails here; with a single
            // one it gets as far as the check for mixed names below.
            if (anyPlain && model && model->isMulticompartment()) errorCompartmentNeeded(token.name);
        }
    }
    if (mixesNullWithOthers(parsed->reactants) || mixesNullWithOthers(parsed->products)) {
        qelError("Velorin:ReactionManipulator:NullSpeciesError", bmodel::ZB_REACTIONMANIPULATOR_NULLSPECIESERROR(text));
    }
    if (anyQualified && anyPlain) {
        qelError("Velorin:bmodel:InconsistentCompartmentName", bmodel::InconsistentCompartmentName(text));
    }
    // Refers into the caller's optional, so it is valid only while that lives.
    return *parsed;
}

ReactionToken ReactionManipulator::parseSpeciesName(const std::u16string& text) {
    auto token = ReactionParser::parseSpeciesName(text);
    if (!token) qelError(kBadParse, bmodel::ReactionParserBadParse(text));
    // `*token` is not a plain local name, so without the move the token would be copied.
    return std::move(*token);
}

void ReactionManipulator::errorCompartmentNeeded(const std::u16string& speciesName) {
    qelError("Velorin:ReactionManipulator:EmptyCompartmentName",
             bmodel::EmptyCompartmentName(bracketNameIfNotValidIdentifier(speciesName)));
}

Species* ReactionManipulator::findOrCreate(const ReactionToken& token) {
    Compartment* compartment =
        token.compartment.empty() ? model_.getOrAddSoleCompartment() : &findOrCreateCompartment(token.compartment);
    if (!compartment) errorCompartmentNeeded(token.name);
    return findOrAdd(*compartment, token.name, nullptr);
}

Species* ReactionManipulator::findOrCopy(Species& source) {
    if (holds(source)) return &source;
    // A species from outside the model must still be in a compartment, since its name is read here
    // without a check.
    return findOrAdd(findOrCreateCompartment(source.getCompartment()->getName()), source.getName(), &source);
}

Species* ReactionManipulator::findOrCopy(const ReactionTerm& term, const std::u16string& plainCompartment) {
    // One that is not live has been deleted, and belongs to an undo step.
    Species* source = term.species && term.species->isLive() ? term.species.get() : nullptr;
    if (source && holds(*source)) return source;
    // The term's text decides from here on: a term `c.A` whose species was deleted gives a newly
    // made `A` in `c`, unless `c` has one already.
    const ReactionToken token = parseSpeciesName(term.name);
    return findOrAdd(findOrCreateCompartment(token.compartment.empty() ? plainCompartment : token.compartment),
                     token.name, source);
}

bool ReactionManipulator::holds(const Species& species) const {
    return species.getCompartment() && species.getCompartment()->getParent() == &model_;
}

Compartment& ReactionManipulator::findOrCreateCompartment(const std::u16string& name) {
    // The lookup takes the bracketed form of the name, `addCompartmentName` the bare one.
    // Searching only the compartments' namespace is what the cast below relies on.
    ModelComponent* compartment = model_.getSymbolTable()->findInNamespace(bracketNameIfNotValidIdentifier(name),
                                                                           SymbolTable::NamespaceId::Compartments);
    if (!compartment) compartment = created_.emplace_back(model_.addCompartmentName(name));
    return static_cast<Compartment&>(*compartment);
}

Species* ReactionManipulator::findOrAdd(Compartment& compartment, const std::u16string& name, Species* source) {
    // A namesake wins over `source`, whose own values are then not carried over.
    if (Species* found = compartment.getNamedSpecies(name)) return found;
    // Comes before the copy, so a clash of names adds no species.
    if (source) model_.getSymbolTable()->errorIfDuplicateName(name, bcomptype::Species, &compartment);
    Species* added =
        source ? compartment.addSpeciesHelper(copyobj(*source).get()) : compartment.addFreeSpeciesName(name);
    created_.push_back(added);
    return added;
}

}  // namespace qelcos
