// The definition that a law uses, and the names that stand for its variables.
#include <algorithm>

#include "core/Edit.h"
#include "library/Root.h"
#include "model/Species.h"
#include "reactions/AbstractKineticLaw.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "reactions/ReactionMessages.h"
#include "toolbox/STDStringHelpers.h"
#include "toolbox/ZBDeepCopy.h"

namespace qelcos {
namespace {

using Names = KineticLaw::Names;

// The forward constant is at index 0 and the reverse one at index 1.
constexpr std::size_t kMassActionParameters = 2;
// This label stands for all the species of the reaction at once, where other laws list one
// variable per species.
constexpr const char16_t* kMassActionSpecies = u"MassAction Species";
constexpr const char* kShadowingWarning = "Velorin:SpeciesShadowingParameterName";
constexpr const char* kOutsideLibrariesWarning = "Velorin:KineticLawNotInLibrary";

/// Null when neither library has a law of that name.
const AbstractKineticLaw* findInLibraries(const std::u16string& name) {
    const Root& root = *Root::getInstance();
    // The built-in library is asked first, so a user's law with the same name cannot take its
    // place.
    const AbstractKineticLaw* law = root.getBuiltinLibrary()->findAbstractKineticLawByName(name);
    return law ? law : root.getUserLibrary()->findAbstractKineticLawByName(name);
}

/// The size of the list when the name is absent.
std::size_t indexIn(const Names& names, const std::u16string& name) {
    return static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
}

/// Trims the name, and brackets it if it does not parse as it is. A blank one stays as it was given.
void normalize(std::u16string& name, std::optional<ReactionToken> (*parse)(std::u16string_view), const char* kind) {
    // A name with blanks around it, such as ` k1 `, is stored as `k1`. One that does not parse is
    // bracketed and parsed again, and raises if that fails too. The callers work on their own copy
    // of the list, so an error halfway through leaves the law's names untouched.
    const std::u16string given = trimmed(name);
    if (given.empty()) return;
    name = parse(given) ? given : bracketNameIfNotValidIdentifier(given);
    if (!parse(name)) {
        qelError("Velorin:INVALID_EXPRESSION_VARIABLE", bmodel::ZB_INVALID_EXPRESSION_VARIABLE(kind, given));
    }
}

/// Whether any name had the canonical form `oldName`.
bool replace(Names& names, std::u16string (*canonical)(std::u16string_view), const std::u16string& oldName,
             const std::u16string& newName) {
    // The entries are compared by canonical form, but `newName` is written as it is given. The
    // answer comes from comparing the texts before and after, so an entry that already reads
    // `newName` counts as no change, and the callers then record nothing.
    const Names before = names;
    std::ranges::replace(names, oldName, newName, canonical);
    return names != before;
}

/// The species whose concentrations make up a mass-action rate, each once.
std::vector<Species*> massActionSpecies(const Reaction& reaction) {
    // For A + B <-> B + C the result is A, B, C, and for the irreversible reaction it is A, B.
    // Products count only when the reaction is reversible, because only then does the rate have a
    // reverse term.
    IndexedList<Species> distinct;
    for (Species* species : reaction.getReactantObjects()) distinct.insertIfAbsent(species);
    if (reaction.getReversible()) {
        for (Species* species : reaction.getProductObjects()) distinct.insertIfAbsent(species);
    }
    return distinct.toVector();
}

}  // namespace

// Both errors are raised before a binding exists, so a caller that fails here keeps the one that
// it had.
KineticLaw::Binding KineticLaw::unsetBinding(const std::u16string& definitionName) {
    const AbstractKineticLaw* law = findInLibraries(definitionName);
    if (!law) {
        qelError("Velorin:ADDKINETICLAW_INVALIDTYPEENUM", bmodel::ZB_ADDKINETICLAW_INVALIDTYPEENUM(definitionName));
    }
    law->getDefinition()->verify();
    return unsetBinding(law->getDefinition());
}

// The lists are created with one empty name for each variable, so that index i of a list belongs
// to variable i of the definition. For the parameter variables Vm and Km and the species variable
// S, that makes two empty names and one. Mass action gets its two constants and no species.
KineticLaw::Binding KineticLaw::unsetBinding(const std::shared_ptr<KineticLawDefinition>& definition) {
    if (definition->kind == KineticLawKind::MassAction) return {definition, Names(kMassActionParameters), {}};
    return {definition, Names(definition->parameterVariables.size()), Names(definition->speciesVariables.size())};
}

void KineticLaw::swapBinding(Binding& binding) {
    // The lists of users are brought up to date before the swap, because afterwards the two
    // definitions have changed places. With the same definition on both sides the law keeps its
    // entry and is not listed twice.
    if (binding.definition != binding_.definition) {
        binding_.definition->users.remove(this);
        binding.definition->users.push_back(this);
    }
    std::swap(binding_, binding);
}

void KineticLaw::bind(Binding binding, Change change) {
    auto edit = openTransaction(*this);
    swapBinding(binding);
    // After the swap, `binding` holds the former state, which the undo step takes over. Undoing
    // calls `bind` again, which records a step of its own with the state being replaced, so the
    // change can be redone in the same way.
    edit->push(undoOn(*this, [before = std::move(binding), change](KineticLaw& law) { law.bind(before, change); }),
               change == Change::Definition       ? u"Set abstract kinetic law"
               : change == Change::ParameterNames ? u"Set parameter variable names"
                                                  : u"Set species variable names");
    // A new definition announces all three properties, since both lists of names are replaced
    // along with it. A change to one list announces that list alone.
    if (change == Change::Definition) pushPropertyChanged(*this, "KineticLawName");
    if (change != Change::SpeciesNames) pushPropertyChanged(*this, "ParameterVariableNames");
    if (change != Change::ParameterNames) pushPropertyChanged(*this, "SpeciesVariableNames");
    if (Reaction* reaction = getReaction()) {
        // Whoever changes the names warns once for each, whether or not it collides in the new rate.
        const tessal::WarningScope quiet([](const auto& warning) { return warning.identifier == kShadowingWarning; });
        // The refresh comes after the swap, so that the reaction works with the new binding. The
        // scope that silences the warning ends with this block.
        reaction->refresh();
    }
    edit->commit();
}

void KineticLaw::setKineticLawName(std::u16string name) {
    // This transaction encloses the one that `bind` opens, so the description set at the end
    // covers the whole change.
    auto edit = openTransaction(*this);
    // A law without a reaction is being loaded.
    const std::optional<Names> saved = std::exchange(savedDefinition_, std::nullopt);
    // The saved definition has already been taken out of the member, so it serves one call. If the
    // law has a reaction, it is dropped and the libraries decide.
    Binding binding = saved && !getReaction() ? bindingAsSaved(name, *saved) : unsetBinding(name);
    // The name again keeps the variables' names, unless the libraries' law of that name is another by now.
    if (binding.definition != binding_.definition) bind(std::move(binding), Change::Definition);
    edit->setDescription(u"Set KineticLawName");
    edit->commit();
}

KineticLaw::Binding KineticLaw::bindingAsSaved(const std::u16string& definitionName, const Names& saved) {
    auto definition = std::make_shared<KineticLawDefinition>();
    definition->name = definitionName;
    definition->kind = KineticLawDefinition::kindOf(definitionName);
    if (!saved.empty()) {
        // The search starts at the second entry because the expression itself may be empty and
        // would be mistaken for the separator. In `Vm*S/(Km+S)`, `S`, an empty text, `Vm`, `Km`,
        // the separator is at index 2: S before it is a species variable, and Vm and Km after it
        // are parameter variables. Without a separator there are no parameter variables.
        const auto separator = std::find(saved.begin() + 1, saved.end(), std::u16string());
        definition->expression = saved.front();
        definition->speciesVariables.assign(saved.begin() + 1, separator);
        if (separator != saved.end()) definition->parameterVariables.assign(separator + 1, saved.end());
    }
    // The bytes are not trusted.
    KineticLawDefinition::checkParameterVariables(definition->parameterVariables);
    KineticLawDefinition::checkSpeciesVariables(definition->speciesVariables);
    // The kind must be set by now, because only a general law has its names counted against its
    // variables.
    definition->verify();

    const AbstractKineticLaw* law = findInLibraries(definitionName);
    // Sharing the library's own object, not an equal one, matters later: `setKineticLawName`
    // compares pointers to find out whether the law already uses the library's definition.
    if (law && law->getDefinition()->hasSameContent(*definition)) return unsetBinding(definitionName);
    if (law) {
        kxWarningMsgId("Velorin:KineticLawDiffersFromLibrary", bmodel::ZB_KL_DIFFERS_FROM_LIBRARY(definitionName));
    } else {
        kxWarningMsgId(kOutsideLibrariesWarning, bmodel::ZB_KL_KEPT_OUTSIDE_LIBRARY(definitionName));
    }
    return unsetBinding(definition);
}

void KineticLaw::cloneKineticLawName(const KineticLaw& source, KineticLaw& copy) {
    // Only the definition is taken here, and the lists start out unset. The names follow through
    // the two other clone functions, which need the definition in place to know how many names
    // fit.
    Binding binding = unsetBinding(source.binding_.definition);
    if (!copy.isFree()) return copy.bind(std::move(binding), Change::Definition);
    // The copy's former binding ends up in the local variable and goes away with it, without an
    // undo step.
    copy.swapBinding(binding);
}

void KineticLaw::cloneParameterVariableNames(const KineticLaw& source, KineticLaw& copy) {
    Names names = source.getParameterVariableNames();
    if (names == copy.getParameterVariableNames()) return;
    if (!copy.isFree()) return copy.setParameterVariableNames(std::move(names));
    // Under "Unknown" the names are not read, and the reaction's rate is its own. A copy of the whole reaction
    // follows its source's names through the reaction.
    const Reaction* reaction = source.getReaction();
    if (reaction && source.getSymbolTable() && !source.isUnknownKineticLaw() && !ZBDeepCopy::copyInTree(*reaction)) {
        copy.copiedOwnNames_ = reaction->getOwnParameterNames();
    }
    // The copy has no reaction here, so for mass action both one name, from an irreversible
    // source, and two, from a reversible one, are accepted.
    Binding binding = copy.withParameterNames(std::move(names));
    copy.swapBinding(binding);
}

void KineticLaw::cloneSpeciesVariableNames(const KineticLaw& source, KineticLaw& copy) {
    // Until it has its reaction, a mass-action law leaves its species to the reaction, and the setter takes none.
    if (copy.isMassActionKineticLaw() && !copy.getReaction()) return;
    Names names = source.getSpeciesVariableNames();
    // The comparison spares the copy a change, with its undo step and notices, when the names are
    // the same already.
    if (names != copy.getSpeciesVariableNames()) copy.setSpeciesVariableNames(std::move(names));
}

Names KineticLaw::getSavedDefinition() const {
    const KineticLawDefinition& definition = getDefinition();
    // The expression always takes the first place, even when it is empty, because `bindingAsSaved`
    // reads the first entry as the expression whatever it holds.
    Names saved{definition.expression};
    saved.insert(saved.end(), definition.speciesVariables.begin(), definition.speciesVariables.end());
    saved.emplace_back();
    saved.insert(saved.end(), definition.parameterVariables.begin(), definition.parameterVariables.end());
    return saved;
}

void KineticLaw::setSavedDefinition(Names saved) { savedDefinition_ = std::move(saved); }

Names KineticLaw::getAKLParameterVariableNames() const {
    if (!isMassActionKineticLaw()) return getDefinition().parameterVariables;
    // For mass action these are fixed labels, not variables of an expression. The second one
    // appears only under a reversible reaction, so the number of labels is also the number of
    // names that the setters expect.
    Names labels{u"Forward Rate Parameter"};
    if (getReaction() && getReaction()->getReversible()) labels.emplace_back(u"Reverse Rate Parameter");
    return labels;
}

Names KineticLaw::getAKLSpeciesVariableNames() const {
    return isMassActionKineticLaw() ? Names{kMassActionSpecies} : getDefinition().speciesVariables;
}

std::span<const std::u16string> KineticLaw::shownParameterNames() const {
    // The result is a view of the stored list, not a copy, and must not be used after the binding
    // has been replaced.
    const std::span names(binding_.parameterNames);
    // An irreversible reaction hides the reverse constant but does not discard it: of the stored
    // kf and kr, only kf is shown, and kr shows again once the reaction is reversible.
    const bool forwardOnly = isMassActionKineticLaw() && getReaction() && !getReaction()->getReversible();
    return forwardOnly && !names.empty() ? names.first(1) : names;
}

Names KineticLaw::getParameterVariableNames() const {
    const auto names = shownParameterNames();
    return {names.begin(), names.end()};
}

Names KineticLaw::getSpeciesVariableNames() const {
    if (!isMassActionKineticLaw() || !getReaction()) return binding_.speciesNames;
    Names names;
    // The names are derived from the reaction at each call, so they follow its equation and there
    // is no stored list to keep in step.
    for (const Species* species : massActionSpecies(*getReaction())) {
        names.push_back(species->getPartiallyQualifiedName());
    }
    return names;
}

void KineticLaw::setParameterVariableNames(Names names) {
    // The names are checked before the transaction is opened, so a wrong number or an invalid name
    // raises while nothing has been changed.
    Binding binding = withParameterNames(std::move(names));
    auto edit = openTransaction(*this);
    // The empty last argument has every shown name tested for shadowing, since any of them may be
    // new.
    bindNames(std::move(binding), Change::ParameterNames, {});
    edit->setDescription(u"Set ParameterVariableNames");
    edit->commit();
}

KineticLaw::Binding KineticLaw::withParameterNames(Names names) const {
    const std::size_t expected = getAKLParameterVariableNames().size();
    const bool isMassAction = isMassActionKineticLaw();

    // A law that is being copied or loaded does not know yet whether its reaction is reversible.
    if (names.size() == expected || (isMassAction && !getReaction() && names.size() == kMassActionParameters)) {
        for (auto& name : names) normalize(name, ReactionParser::parseParameterName, "parameter");
    } else if (getSymbolTable()) {
        qelError("Velorin:InvalidParameterVariableNames",
                 bmodel::ZB_KL_PARAMETER_VARIABLE_NAMES_INVALID(getKineticLawName(), expected));
    } else {
        // Outside a model, a list of the wrong length does not raise. For most laws, blanks take
        // the place of all the names; for mass action the list becomes empty, and the stored
        // constants stay as they are.
        names = Names(isMassAction ? 0 : expected);
    }

    Binding binding = binding_;
    // Mass action always stores two constants, even if one was given. With kf and kr stored,
    // setting just k2 on an irreversible reaction overwrites the first and leaves k2 and kr.
    binding.parameterNames.resize(isMassAction ? kMassActionParameters : expected);
    std::ranges::move(names, binding.parameterNames.begin());
    return binding;
}

void KineticLaw::setSpeciesVariableNames(Names names) {
    if (isMassActionKineticLaw()) {
        // Copying and loading write back what they read, before the law has its reaction.
        if (!getReaction()) return;
        qelError("Velorin:MassActionSpeciesUnsettable", bmodel::ZB_MASSACTION_SPECIES_UNSETTABLE());
    }
    const std::size_t expected = getDefinition().speciesVariables.size();
    // Here a wrong number raises outside a model too, unlike for the parameter names.
    if (names.size() != expected) {
        qelError("Velorin:InvalidSpeciesVariableNames",
                 bmodel::ZB_KL_SPECIES_VARIABLE_NAMES_INVALID(getKineticLawName(), expected));
    }
    // All names are normalised before the binding is built, so one that is invalid leaves the law
    // with its former list.
    for (auto& name : names) normalize(name, ReactionParser::parseSpeciesName, "species");
    bindNames({binding_.definition, binding_.parameterNames, std::move(names)}, Change::SpeciesNames, {});
}

void KineticLaw::bindNames(Binding binding, Change change, const std::u16string& changedName) {
    bind(std::move(binding), change);
    // The warning has to follow the change, because it reads the names now bound, and `bind` keeps
    // the same warning quiet during its refresh.
    warnOfShadowing(changedName);
}

void KineticLaw::setParameterVariableName(std::u16string variable, std::u16string name) {
    errorIfObjectNotInModel();
    if (isUnknownKineticLaw()) {
        qelError("Velorin:SETPARAMETER_NO_VARS_FOR_UNKNOWN", bmodel::ZB_KL_SETPARAMETER_NO_VARS_FOR_UNKNOWN());
    }
    const Names variables = getAKLParameterVariableNames();
    // `indexIn` answers the size of the list for a name that it does not find. For mass action,
    // the label of the reverse constant is therefore unknown while the reaction is irreversible.
    if (indexIn(variables, variable) == variables.size()) {
        qelError("Velorin:SETPARAMETER_INVALID_VAR_NAME",
                 bmodel::ZB_KL_SETPARAMETER_INVALID_VAR_NAME(variable, getKineticLawName()));
    }
    Names names = getParameterVariableNames();
    names.resize(variables.size());
    // Only this entry changes, but the whole list goes through the setter, so that the checks, the
    // undo step and the warnings are the same as for setting all names. With V1 and K1 for Vm and
    // Km, setting Km to K2 passes on V1 and K2.
    names[indexIn(variables, variable)] = std::move(name);
    setParameterVariableNames(std::move(names));
}

void KineticLaw::setSpeciesVariableName(std::u16string variable, std::u16string name) {
    errorIfObjectNotInModel();
    if (isUnknownKineticLaw()) {
        qelError("Velorin:SETSPECIES_NO_VARS_FOR_UNKNOWN", bmodel::ZB_KL_SETSPECIES_NO_VARS_FOR_UNKNOWN());
    }
    const Names variables = getAKLSpeciesVariableNames();
    if (indexIn(variables, variable) == variables.size()) {
        qelError("Velorin:SETSPECIES_INVALID_VAR_NAME",
                 bmodel::ZB_KL_SETSPECIES_INVALID_VAR_NAME(variable, getKineticLawName()));
    }
    Names names = binding_.speciesNames;
    names.resize(variables.size());
    names[indexIn(variables, variable)] = std::move(name);
    // A mass-action law gets as far as this with its one label, and the setter then raises because
    // its species cannot be set.
    setSpeciesVariableNames(std::move(names));
}

void KineticLaw::updateParameterVariableName(const std::u16string& oldName, const std::u16string& newName) {
    // The rename works on a copy of the full stored list, so it reaches a reverse constant that is
    // hidden at the moment, which would otherwise come back under its old name. Nothing is bound
    // unless a name has changed.
    if (Binding binding = binding_; replace(binding.parameterNames, getCanonicalParameterName, oldName, newName)) {
        bindNames(std::move(binding), Change::ParameterNames, newName);
    }
}

void KineticLaw::updateSpeciesVariableName(const std::u16string& oldName, const std::u16string& newName) {
    // The stored list of a mass-action law is empty, so a renamed species leads to no change here;
    // its names are read from the reaction.
    if (Binding binding = binding_; replace(binding.speciesNames, getCanonicalSpeciesName, oldName, newName)) {
        bindNames(std::move(binding), Change::SpeciesNames, newName);
    }
}

void KineticLaw::addMappedTokens(Names& tokens) const {
    const auto add = [&](std::u16string token) {
        if (!token.empty()) tokens.push_back(std::move(token));
    };
    // Only shown names are added, so a hidden reverse constant does not count as being in use.
    // Mass action adds no species, since it stores none.
    for (const auto& name : shownParameterNames()) add(getCanonicalParameterName(name));
    for (const auto& name : binding_.speciesNames) add(getCanonicalSpeciesName(name));
}

void KineticLaw::addCallsOfWaitingRate(Names& tokens) const {
    // Once every name is set and the definition is consistent, the rate can be formed and this
    // adds nothing.
    if (binding_.definition->kind != KineticLawKind::General || verifyForReactionRate()) return;
    for (std::u16string& call : binding_.definition->getCalledFunctions()) tokens.push_back(std::move(call));
}

KineticLaw::Names KineticLaw::getCallsOfRate() const {
    if (binding_.definition->kind != KineticLawKind::General) return {};
    Names calls = binding_.definition->getCalledFunctions();
    // Sorting puts equal names side by side, which `std::unique` needs in order to drop the
    // repeats.
    std::ranges::sort(calls);
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    return calls;
}

void KineticLaw::warnOfShadowing(const std::u16string& token) const {
    if (!getReaction() || !getSymbolTable()) return;
    for (const auto& name : shownParameterNames()) {
        const std::u16string canonical = getCanonicalParameterName(name);
        // An empty token lets every shown name through, while a token narrows the test to the name
        // that was just changed. The lookup asks for a species in particular, whatever the name
        // resolves to in the rate.
        if ((token.empty() || canonical == token) && getSymbolTable()->findSpecies(canonical).component) {
            kxWarningMsgId(kShadowingWarning,
                           bmodel::ZB_SPECIES_AND_PARAMETER_SHARED_NAME_IN_REACTION_RATE_WARNING(
                               getReaction()->getName(), getReaction()->getReactionString(), canonical));
        }
    }
}

ModelComponent* KineticLaw::resolve(const std::u16string& token) const {
    // The reaction goes along as the scope, since its own parameters are visible only there.
    // Without a table or a name the answer is null, so the callers need not test for either.
    return getSymbolTable() && !token.empty() ? getSymbolTable()->resolveSymbol(token, getReaction()) : nullptr;
}

ModelComponent* KineticLaw::findParameterObjectAt(std::size_t index) const {
    const auto names = shownParameterNames();
    return index < names.size() ? resolve(getCanonicalParameterName(names[index])) : nullptr;
}

Species* KineticLaw::findSpeciesObjectAt(std::size_t index) const {
    // `getSpeciesObjectsByNames` relies on this bound: an unknown variable arrives as an index
    // equal to the size of the list.
    if (index >= binding_.speciesNames.size()) return nullptr;
    return dynamic_cast<Species*>(resolve(getCanonicalSpeciesName(binding_.speciesNames[index])));
}

std::vector<ModelComponent*> KineticLaw::getParameterObjects() const {
    return getParameterObjectsByNames(getAKLParameterVariableNames());
}

std::vector<ModelComponent*> KineticLaw::getParameterObjectsByNames(const Names& variables) const {
    const Names labels = getAKLParameterVariableNames();
    const auto names = shownParameterNames();
    std::vector<ModelComponent*> components;
    for (const auto& variable : variables) {
        const std::size_t index = indexIn(labels, variable);
        // An unset name adds no entry, while a name that is set but means nothing adds a null. The
        // result can therefore be shorter than the list asked for, and its positions do not match
        // the variables; the functions for valid objects then remove the nulls.
        if (index < names.size() && !names[index].empty()) components.push_back(findParameterObjectAt(index));
    }
    return components;
}

std::vector<ModelComponent*> KineticLaw::getValidParameterObjects() const {
    return getValidParameterObjectsByNames(getAKLParameterVariableNames());
}

std::vector<ModelComponent*> KineticLaw::getValidParameterObjectsByNames(Names variables) const {
    errorIfObjectNotInModel();
    std::vector<ModelComponent*> components = getParameterObjectsByNames(variables);
    std::erase(components, nullptr);
    return components;
}

std::vector<Species*> KineticLaw::getSpeciesObjects() const {
    return getSpeciesObjectsByNames(getAKLSpeciesVariableNames());
}

std::vector<Species*> KineticLaw::getSpeciesObjectsByNames(Names variables) const {
    errorIfObjectNotInModel();
    // One occurrence of the label is enough to get all the species of the reaction, and the other
    // entries are then ignored.
    if (isMassActionKineticLaw() && std::ranges::count(variables, kMassActionSpecies) > 0) {
        return massActionSpecies(*getReaction());
    }
    std::vector<Species*> species;
    for (const auto& variable : variables) {
        Species* found = findSpeciesObjectAt(indexIn(getDefinition().speciesVariables, variable));
        // A species that stands for two variables appears twice here, whereas the mass-action list
        // has each species once.
        if (found) species.push_back(found);
    }
    return species;
}

}  // namespace qelcos
