// Entering and leaving a model, and the equation as a whole.
#include "reactions/Reaction.h"

#include <algorithm>
#include <array>
#include <boost/container/small_vector.hpp>
#include <cmath>
#include <optional>
#include <span>

#include "changes/TransactionLambdaFactory.h"
#include "core/Checks.h"
#include "core/SymbolNamespace.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/ReactionManipulator.h"
#include "reactions/ReactionMessages.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/ZBDeepCopy.h"

namespace qelcos {
namespace {

const std::u16string kDefaultCompartment = u"unnamed";

ModelComponent* copyInTree(const ModelComponent& source) {
    return static_cast<ModelComponent*>(ZBDeepCopy::copyInTree(source));
}

/// For a copy that came with its source's meanings, within a copy of the source's whole model: listens to
/// them as resolving them again would, provided that each is filed in the table by now. A name that answered
/// to no one in the source answers to no one in such a copy, and one that answered to a single component, to
/// its copy alone. False, with nothing done, when a meaning is not filed yet.
bool listenToTakenOverMeanings(Reaction& reaction, std::span<const Expression* const> expressions, SymbolTable& table) {
    constexpr std::size_t kUsual = 8;
    struct Found {
        const SymbolTable& table;
        boost::container::small_vector<const std::u16string*, kUsual> tokens;
        boost::container::small_vector<ModelComponent*, kUsual> meanings;
        bool filed = true;
    } found{table, {}, {}};
    // One reference is all that the visitor holds, so that it needs no heap block.
    for (const Expression* expression : expressions) {
        expression->forEachToken([&found](const std::u16string& token, ModelComponent* meaning) {
            found.filed =
                found.filed &&
                (!meaning || (SymbolNamespace::entryOf(*meaning) && meaning->getSymbolTable().get() == &found.table));
            // A component that two tokens mean, as species in both the equation and the rate, is listened to once.
            if (meaning && std::ranges::find(found.meanings, meaning) != found.meanings.end()) return;
            found.tokens.push_back(&token);
            found.meanings.push_back(meaning);
        });
    }
    if (!found.filed) return false;
    table.listenOnlyTo({found.tokens.data(), found.tokens.size()}, {found.meanings.data(), found.meanings.size()},
                       reaction);
    table.noteSyntax(reaction, reaction.isSyntacticallyValid());
    return true;
}

/// The name by which a reaction of that name means its own parameter in the table's model: the plain one where
/// it was written plain and no species takes it, else the one qualified by the reaction's name.
std::u16string ownParameterToken(const SymbolTable& table, const std::u16string& reactionName,
                                 const std::u16string& written, const std::u16string& plain) {
    // A reaction's own parameter comes after the species in what a name means to it.
    if (written == plain && !table.findSpecies(plain).found) return plain;
    return bracketNameIfNotValidIdentifier(reactionName) + u'.' + plain;
}

/// The first of those parameters, by its plain name and the name it would need, that a reaction of that name
/// could not name in the table's model: the qualified name of a reaction's parameter is that of a species in a
/// compartment of the reaction's name.
std::optional<std::pair<std::u16string, std::u16string>> findHiddenOwnParameter(
    const SymbolTable& table, const std::u16string& reactionName, const Expression::Substitutions& ownParameterNames) {
    for (const auto& [written, plain] : ownParameterNames) {
        std::u16string token = ownParameterToken(table, reactionName, written, plain);
        if (token != plain && table.findSpecies(token).found) return std::pair{plain, std::move(token)};
    }
    return std::nullopt;
}

/// Without a model the terms stay unresolved.
ReactionExpression buildEquation(const std::u16string& text, Model* model) {
    const std::optional<ParsedReaction> parsed = ReactionParser::parse(text);
    const ParsedReaction& equation = ReactionManipulator::verify(parsed, text, model);
    if (!model) return {equation, [](const ReactionToken&) -> Species* { return nullptr; }};
    ReactionManipulator manipulator(*model);
    return {equation, [&](const ReactionToken& token) { return manipulator.findOrCreate(token); }};
}

std::u16string firstCompartmentName(const Model& model, const std::u16string& fallback) {
    return model.getCompartments().empty() ? fallback : model.getCompartments().front()->getName();
}

/// A name with an arrow would be read as part of the reaction, which then quotes a text that nobody wrote.
void errorUnlessSpeciesNames(const Reaction::Names& names) {
    for (const std::u16string& name : names) {
        if (name.find(u"->") != std::u16string::npos) {
            qelError("Velorin:ADDSPECIES_INVALIDNAME", bmodel::ZB_ADDSPECIES_INVALIDNAME_RESERVED_CHARS(name));
        }
    }
}

std::u16string writeSide(const Reaction::Names& names, const Reaction::Coefficients& coefficients) {
    std::u16string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += u" + ";
        if (!coefficients.empty() && coefficients[i] != 1.0) text += formatExactCoefficient(coefficients[i]) + u' ';
        text += names[i];
    }
    return text;
}

}  // namespace

Reaction::~Reaction() = default;

void Reaction::validateNameStatic(const std::u16string& name) {
    if (name.empty()) qelError("Velorin:QELMODEL_INVALIDNAME", bmodel::ZB_INVALIDNAME("reaction"));
}

bool Reaction::isValidStoichiometry(const Coefficients& coefficients) {
    return std::ranges::all_of(coefficients, [](double value) { return value > 0 && std::isfinite(value); });
}

std::u16string Reaction::buildReactionString(const Names& reactants, const Coefficients& reactantCoefficients,
                                             const Names& products, const Coefficients& productCoefficients) {
    if (reactants.empty()) qelError("Velorin:ADDREACTION_INVALIDREACTANTS", bmodel::ZB_ADDREACTION_INVALIDREACTANTS());
    if (products.empty()) qelError("Velorin:ADDREACTION_INVALIDPRODUCTS", bmodel::ZB_ADDREACTION_INVALIDPRODUCTS());
    if (!reactantCoefficients.empty() && reactantCoefficients.size() != reactants.size()) {
        qelError("Velorin:ADDREACTION_SIZEMISMATCH_REACTANTS", bmodel::ZB_ADDREACTION_SIZEMISMATCH_REACTANTS());
    }
    if (!isValidStoichiometry(reactantCoefficients)) {
        qelError("Velorin:ADDREACTION_INVALIDRSTOICH", bmodel::ZB_ADDREACTION_INVALIDRSTOICH());
    }
    if (!productCoefficients.empty() && productCoefficients.size() != products.size()) {
        qelError("Velorin:ADDREACTION_SIZEMISMATCH_PRODUCTS", bmodel::ZB_ADDREACTION_SIZEMISMATCH_PRODUCTS());
    }
    if (!isValidStoichiometry(productCoefficients)) {
        qelError("Velorin:ADDREACTION_INVALIDPSTOICH", bmodel::ZB_ADDREACTION_INVALIDPSTOICH());
    }
    errorUnlessSpeciesNames(reactants);
    errorUnlessSpeciesNames(products);
    return writeSide(reactants, reactantCoefficients) + u" -> " + writeSide(products, productCoefficients);
}

Reaction* Reaction::addTo(Model& model, const std::u16string& text) {
    auto reaction = std::make_unique<Reaction>();
    auto edit = openTransaction(model);

    // Whatever can be refused comes first, so that a refusal leaves the default names alone, and the reaction,
    // which nothing else knows of yet, goes with the rollback of the species it created.
    reaction->equation_ = buildEquation(text, &model);
    // As `withSymbolTableRebuild` would, in the transaction that is open already. The closures keep the caller's
    // name that undo listings have always shown.
    pushRebuildSymbolTable(model, u"Reaction::initialize");
    reaction->setNameInternal(model.getSymbolTable()->getDefaultName(SymbolTable::NamespaceId::Reactions));
    // From here the model holds it, and a rollback takes it out as it does any component that was added. No
    // handle of its own need keep it alive meanwhile: one would cost a host object that the caller's result
    // makes again.
    Reaction& added = *reaction.release();
    added.joinModel(model);
    pushDeferredRebuildSymbolTable(model, u"Reaction::initialize");
    edit->commit();
    return &added;
}

Reaction* Reaction::copyIntoModel(Model& target) {
    errorIfObjectNotInModel();
    errorIfCompartmentHiddenIn(target);
    const Expression::Substitutions ownParameterNames = getOwnParameterNames();
    const BoundPtr<Reaction> copy = copyobj(*this);
    copy->setNameInternal(getCopyNameIn(*target.getSymbolTable(), ownParameterNames));
    copy->equation_ = equation_;
    // A copy that would index what its source calls is refused, with all that it brought along.
    auto edit = openTransaction(target);
    // So is one whose species or compartments would answer to what the target calls. Its text need not name the
    // compartments.
    std::vector<std::u16string> compartments;
    for (const auto& species : {getReactantObjects(), getProductObjects()}) {
        for (const Species* term : species) {
            if (term && term->getParent()) compartments.push_back(term->getParent()->getName());
        }
    }
    const CallersOfArrivals callers(target.getSymbolTable().get(), namesArrivingWith({this}, std::move(compartments)));
    copy->joinModelWithSpecies(target, firstCompartmentName(*getModel(), kDefaultCompartment), getPlainSpeciesNames(),
                               ownParameterNames);
    errorIfCopyHidesCalls(*copy, getWrittenCalls(), describe(*this), target.getName());
    callers.errorIfAnyHidden(describe(*this), target.getName());
    edit->commit();
    return copy.get();
}

std::u16string Reaction::getCopyNameIn(const SymbolTable& table,
                                       const Expression::Substitutions& ownParameterNames) const {
    const Model& target = *table.getModel();
    std::u16string name = table.getCopyName(*this, {&target});
    if (!findHiddenOwnParameter(table, name, ownParameterNames)) return name;
    // Under the name of a compartment that holds a species of a parameter's name, the copy could not name that
    // parameter at all, so it takes the first free name that no such compartment has.
    return STDStringHelpers::getValidName(name, [&](const std::u16string& candidate) {
        return passes([&] { table.errorIfDuplicateName(candidate, bcomptype::Reaction, &target); }) &&
               !findHiddenOwnParameter(table, candidate, ownParameterNames);
    });
}

void Reaction::errorIfCompartmentHiddenIn(const Model& target) const {
    // The copy takes along the compartments of its species, and no more.
    std::vector<const ModelComponent*> taken;
    for (const auto& species : {getReactantObjects(), getProductObjects()}) {
        for (const Species* term : species) taken.push_back(term ? term->getParent() : nullptr);
    }
    const SymbolTable& table = *target.getSymbolTable();
    rate_.forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (!component || std::ranges::find(taken, component) == taken.end() || !table.findSpecies(token).found) return;
        qelError("Velorin:CopiedRateNameHidden",
                 bmodel::ZB_REACTION_COPY_COMPARTMENT_HIDDEN(describe(*this), component->getName(), target.getName()));
    });
}

Expression::Substitutions Reaction::getOwnParameterNames() const {
    Expression::Substitutions names;
    const KineticLaw* law = getKineticLaw();
    if (!law) return names;
    // The meanings of a reaction out of a model may be gone, so only the law's own parameters are looked at.
    // A name may be plain or qualified by the reaction's name, as a rename of a species leaves it.
    for (const Parameter* parameter : law->getParameters()) {
        const std::u16string plain = bracketNameIfNotValidIdentifier(parameter->getName());
        forEachNameOfRate([&](const std::u16string& name, const ModelComponent* component) {
            if (component == parameter) names.emplace(name, plain);
        });
    }
    return names;
}

void Reaction::errorIfOwnParameterHidden(const SymbolTable& table, const Expression::Substitutions& ownParameterNames,
                                         const Model& target) const {
    const auto hidden = findHiddenOwnParameter(table, getName(), ownParameterNames);
    if (!hidden) return;
    qelError("Velorin:CopiedRateNameHidden", bmodel::ZB_REACTION_COPY_PARAMETER_HIDDEN(
                                                 describe(*this), hidden->first, target.getName(), hidden->second));
}

void Reaction::keepOwnParameterMeaning(const SymbolTable& table, const Expression::Substitutions& ownParameterNames) {
    Expression::Substitutions qualified;
    for (const auto& [written, plain] : ownParameterNames) {
        const std::u16string token = ownParameterToken(table, getName(), written, plain);
        if (token != written) qualified.emplace(written, token);
    }
    if (qualified.empty()) return;
    // The reaction is in no model yet, so there is nothing to record.
    if (!hasNonUnknownKineticLaw()) return rate_.substitute(qualified);
    followInKineticLaw(qualified);
}

std::vector<ModelComponent*> Reaction::initializeOnCopy(Model& target, const std::u16string& defaultCompartment) {
    return joinModelWithSpecies(target, firstCompartmentName(target, defaultCompartment), {}, getOwnParameterNames());
}

std::vector<ModelComponent*> Reaction::joinModelWithSpecies(Model& model, const std::u16string& plainCompartment,
                                                            const Expression::Substitutions& plainSpeciesNames,
                                                            const Expression::Substitutions& ownParameterNames) {
    errorIfOwnParameterHidden(*model.getSymbolTable(), ownParameterNames, model);
    auto edit = openTransaction(model);
    ReactionManipulator manipulator(model);
    equation_.repoint([&](const ReactionTerm& term) { return manipulator.findOrCopy(term, plainCompartment); });
    keepSpeciesMeaning(*model.getSymbolTable(), plainSpeciesNames);
    keepOwnParameterMeaning(*model.getSymbolTable(), ownParameterNames);
    if (hasNonUnknownKineticLaw()) rate_.reset(getKineticLaw()->getRateExpression());
    joinModel(model);
    announceEquation(true);
    edit->commit();
    return manipulator.getCreated();
}

void Reaction::joinModel(Model& model) {
    setSymbolTable(model.getSymbolTable());
    model.addReactionHelper(this);
    connectReactionToSymbolTable(model.getSymbolTable());
}

void Reaction::connectReactionToSymbolTable(const std::shared_ptr<SymbolTable>& table) {
    setSymbolTable(table);
    table->addComponent(*this);
    const bool takenOver = ZBDeepCopy::takeTakenOver(*this);
    if (KineticLaw* law = getKineticLaw()) law->connectKineticLawToSymbolTable(table);
    // The expressions that getExpressions gives, without a heap block for the list.
    const std::array<const Expression*, 2> expressions{&equation_, &rate_};
    if (!takenOver || getKineticLaw() || !listenToTakenOverMeanings(*this, expressions, *table)) resolveAndListen();
    announceRate();
}

void Reaction::handleDelete() {
    auto* model = static_cast<Model*>(getParent());
    if (!model) return ExpressionBasedComponent::handleDelete();
    deleteUndoably(
        *this, model->getReactionContainer(),
        [model](Reaction& reaction) { reaction.initializeOnCopy(*model, kDefaultCompartment); },
        u"Restore deleted reaction");
}

void Reaction::cleanupOnRemoveFromTree() {
    if (!isInModel()) return;
    detachListeners();
    getSymbolTable()->removeComponent(*this);
}

void Reaction::setReactionString(std::u16string text) {
    auto edit = openTransaction(*this);
    storeEquation(buildEquation(text, isInModel() ? getModel() : nullptr), u"Set reaction string", true);
    edit->setDescription(u"Set Reaction");
    edit->commit();
}

void Reaction::fillReactionString(std::u16string text) {
    ZBDeepCopy::noteTakenOver(*this, false);
    if (text == getReactionString()) return;
    if (isInModel()) return setReactionString(std::move(text));
    equation_ = buildEquation(text, nullptr);
}

void Reaction::cloneReactionString(const Reaction& source, Reaction& copy) {
    if (copy.isInModel()) return copy.setReactionString(source.getReactionString());
    // The canonical text parses back to the same terms, so the source's terms serve. In a copy of the whole
    // model they stand for the copies of their species.
    auto taken = source.isInModel() ? source.equation_.withCounterparts(copyInTree) : std::nullopt;
    ZBDeepCopy::noteTakenOver(copy, taken.has_value());
    copy.equation_ = taken ? std::move(*taken) : source.equation_.unresolved();
}

void Reaction::cloneStoichiometry(const Reaction& source, Reaction& copy) {
    if (!copy.equation_.hasStoichiometryOf(source.equation_)) copy.setStoichiometry(source.getStoichiometry());
}

void Reaction::setReversible(bool reversible) {
    ReactionExpression equation = equation_;
    equation.setReversible(reversible);
    auto edit = openTransaction(*this);
    storeEquation(std::move(equation), u"Set reaction reversible", true);
    edit->setDescription(u"Set Reversible");
    edit->commit();
}

void Reaction::setStoichiometry(Coefficients values) {
    const std::size_t count = getNumReactants() + getNumProducts();
    if (values.size() != count) {
        qelError("Velorin:STOICHIOMETRY_INVALIDSIZE", bmodel::ZB_STOICHIOMETRY_INVALIDSIZE(getReactionString(), count));
    }
    Coefficients magnitudes = values;
    for (std::size_t i = 0; i < getNumReactants(); ++i) magnitudes[i] = -values[i];
    if (!isValidStoichiometry(magnitudes)) {
        qelError("Velorin:STOICHIOMETRY_INVALIDVALUE", bmodel::ZB_STOICHIOMETRY_INVALIDVALUE(getReactionString()));
    }
    equation_.setStoichiometry(values);
    refresh();
    announceEquation(false);
}

void Reaction::storeEquation(ReactionExpression equation, const char16_t* description, bool withReversible) {
    std::swap(equation_, equation);
    pushUndo(*this,
             undoOn(*this, [before = std::move(equation),
                            description](Reaction& reaction) { reaction.storeEquation(before, description, true); }),
             description);
    equation_.refreshNames();
    refresh();
    announceEquation(withReversible);
}

void Reaction::announceEquation(bool withReversible) {
    if (withReversible) pushPropertyChanged(*this, "Reversible");
    pushPropertyChanged(*this, "Reaction");
}

}  // namespace qelcos
