// Questions about the whole model: unused components, loggable quantities, unit multipliers, names, bad expressions.

#include <algorithm>
#include <boost/optional.hpp>
#include <unordered_set>

#include "changes/ExpressionStatus.h"
#include "core/Checks.h"
#include "core/InternalMessages.h"
#include "host/Runtime.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/AbstractKineticLaw.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/ConfigurationSet.h"
#include "settings/Dose.h"
#include "settings/StatesToLog.h"
#include "settings/Variant.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/UnitSystemConversionService.h"

namespace qelcos {
namespace {

// Answers questions about a whole model by collecting lists of its components and then filtering,
// pairing or checking them. The searches for unused components forward to one method that takes
// optional doses and variants, and these, the loggable quantities and the unit multipliers all
// start from the list gathered here. A valid name is searched for by running candidates through
// the symbol table, the common checks and the check for the kind. The four senders at the end
// share one helper, which puts a record for each component with a bad expression into a single
// transaction.
std::vector<QuantityComponent*> quantitiesOf(const Model& model, bool includeCompartments = true) {
    std::vector<QuantityComponent*> quantities;
    model.findAllQuantityComponents(quantities, /*includeConstant=*/true, includeCompartments);
    return quantities;
}

// Returning means that the name is accepted, since a validator refuses by raising. Kinds without a
// case, such as rules and events, pass here unchecked, so for them only the caller's duplicate and
// common checks count.
void validateNameOfKind(const std::u16string& name, bcomptype type) {
    switch (type) {
    case bcomptype::AbstractKineticLaw: return AbstractKineticLaw::validateNameStatic(name);
    case bcomptype::Model: return Model::validateNameStatic(name);
    case bcomptype::Parameter: return Parameter::validateNameStatic(name);
    case bcomptype::Reaction: return Reaction::validateNameStatic(name);
    case bcomptype::Species: return Species::validateNameStatic(name);
    case bcomptype::Variant: return Variant::validateNameStatic(name);
    case bcomptype::Compartment: return Compartment::validateNameStatic(name);
    case bcomptype::RepeatDose:
    case bcomptype::ScheduleDose: return Dose::validateNameStatic(name);
    case bcomptype::ConfigurationSet: return ConfigurationSet::validateNameStatic(name);
    case bcomptype::Observable: return Observable::validateNameStatic(name);
    default: return;
    }
}

// False for a name that holds text which its kind refuses wherever it stands, so that adding to
// the name cannot help. Square brackets rule out every kind, the arrow only three: "a->b" gives
// true for a parameter and false for a species, while "x[1]" gives false for both.
bool canSuffixRepair(const std::u16string& name, bcomptype type) {
    const bool refusesArrow =
        type == bcomptype::Species || type == bcomptype::Compartment || type == bcomptype::Observable;
    return name.find_first_of(u"[]") == name.npos && !(refusesArrow && name.find(u"->") != name.npos);
}

void stageInvalidExpressionEvent(const ExpressionBasedComponent& component,
                                 TransactionFramework::Transaction& transaction) {
    using namespace EventDispatcher;
    // One record is enough for a component, however many of its expressions are bad. A component
    // without any status records counts as valid, because all_of is true for an empty range.
    if (!std::ranges::all_of(getExpressionStatus(component), &ExpressionStatusRecord::isFullyValid)) {
        transaction.push(std::make_unique<ExpressionStatus>(&component));
    }
}

void sendInvalidExpressionEvents(const Model& model, const auto& components) {
    // With events switched off, this returns before any transaction is created or any expression
    // status is asked for.
    if (!model.getSendEvents()) return;
    const auto transaction = TransactionFramework::TransactionManager::getInstance().createTransaction(model);
    // The records are only staged here; they share one transaction and go out together at the
    // commit.
    for (const auto* component : components) stageInvalidExpressionEvent(*component, *transaction);
    transaction->commit();
}

}  // namespace

std::vector<QuantityComponent*> Model::findUnusedComponents() const { return findUnusedComponentsDoses(boost::none); }

std::vector<QuantityComponent*> Model::findUnusedComponentsDoses(boost::optional<std::vector<Dose*>> doses) const {
    return findUnusedComponentsDosesAndVariants(std::move(doses), boost::none);
}

// A missing list of doses or variants is treated like an empty one. A quantity is reported only if
// its in-use count is zero and neither the given variants, the given doses nor the compartment
// rule below put it into the set.
std::vector<QuantityComponent*> Model::findUnusedComponentsDosesAndVariants(
    boost::optional<std::vector<Dose*>> doses, boost::optional<std::vector<Variant*>> variants) const {
    std::unordered_set<const ModelComponent*> used;
    for (const Variant* variant : variants.value_or(std::vector<Variant*>())) {
        for (const ModelComponent* component : variant->resolve(this)) used.insert(component);
    }
    for (const Dose* dose : doses.value_or(std::vector<Dose*>())) {
        const auto named = dose->getComponents(*this);
        used.insert(named.target);
        // A field that names no component puts a null pointer into the set. That matches nothing
        // later, as the quantities compared with the set are real components.
        for (const auto& field : named.fields) used.insert(field.value_or(nullptr));
    }
    for (const Compartment* compartment : getAllCompartments()) {
        // Holding something is a use that the in-use count need not show. A compartment with a
        // count of 0 and one species is therefore kept out of the result, while an empty one with
        // a count of 0 is reported.
        if (!compartment->getSpecies().empty() || !compartment->getCompartments().empty()) used.insert(compartment);
    }
    auto unused = quantitiesOf(*this);
    std::erase_if(unused,
                  [&](const auto* quantity) { return quantity->getInUseCount() > 0 || used.contains(quantity); });
    return unused;
}

// Constant quantities are included in any case; the feature switch decides only about
// compartments.
std::vector<QuantityComponent*> Model::getAllLoggableQuantities() const {
    return quantitiesOf(*this, svIsFeatureEnabled(kCompartmentsInStatesToLogFeature));
}

std::tuple<std::vector<Species*>, std::vector<Parameter*>, std::vector<Compartment*>>
Model::findSpeciesAndParametersInCompileOrder() const {
    // The model's own parameters come first, then those of each kinetic law in the order of the
    // reactions. With p1 and p2 in the model, k1 in the first reaction and no law in the second,
    // the result is p1, p2, k1.
    std::vector<Parameter*> parameters = getParameters().toVector();
    for (const Reaction* reaction : getReactions()) {
        if (const KineticLaw* law = reaction->getKineticLaw()) {
            std::ranges::copy(law->getParameters(), std::back_inserter(parameters));
        }
    }
    std::vector<Compartment*> compartments;
    fillAllDescendantCompartments(compartments);
    return {getAllSpecies(), std::move(parameters), std::move(compartments)};
}

std::tuple<std::vector<ModelComponent*>, std::vector<double>> Model::getODEUnitMultipliers(
    const std::u16string& timeUnits, const std::u16string& amountUnits, const std::u16string& massUnits) const {
    const auto quantities = quantitiesOf(*this);
    // Both halves of the result come from the same list, so its order must not be changed between
    // them. The copy is needed because a vector of quantity pointers does not convert to a vector
    // of component pointers.
    return {std::vector<ModelComponent*>(quantities.begin(), quantities.end()),
            getUnitSystemConversionServiceFcn().getMultipliers(quantities, timeUnits, amountUnits, massUnits)};
}

std::u16string Model::getValidNameForComponent(std::u16string name, bcomptype type, ModelComponent* parent) const {
    // Trimming comes first, so that the checks and all candidates work on the name without its
    // outer white space.
    STDStringHelpers::trimWhitespace(name);
    // The duplicate check below needs the parent to know where the name would live, so a null
    // parent is an error and not a search without scope.
    if (!parent) qelError("Velorin:Internal:InternalError", Velorin::Internal::NoParentForValidName(name));
    if (!canSuffixRepair(name, type))
        qelError("Velorin:Internal:InternalError", Velorin::Internal::InternalError(name));
    // A candidate is accepted only if none of the three checks raises; their errors serve as a
    // "no" here and do not reach the caller.
    return STDStringHelpers::getValidName(name, [&](const std::u16string& candidate) {
        return passes([&] {
            getSymbolTable()->errorIfDuplicateName(candidate, type, parent);
            commonNameChecks(candidate);
            validateNameOfKind(candidate, type);
        });
    });
}

// This and the next three differ only in the list they pass on; a new kind of holder needs just
// another such call.
void Model::sendInvalidRuleExpressionEvents() { sendInvalidExpressionEvents(*this, getRules()); }

void Model::sendInvalidReactionExpressionEvents() { sendInvalidExpressionEvents(*this, getReactions()); }

void Model::sendInvalidEventExpressionEvents() { sendInvalidExpressionEvents(*this, getEvents()); }

void Model::sendInvalidObservableExpressionEvents() { sendInvalidExpressionEvents(*this, getObservables()); }

}  // namespace qelcos
