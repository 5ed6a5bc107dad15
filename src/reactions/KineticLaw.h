#pragma once

#include <boost/optional/optional_fwd.hpp>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/ModelComponent.h"
#include "core/ZBContainer.h"
#include "reactions/KineticLawDefinition.h"

namespace qelcos {

class Parameter;
class Reaction;
class Species;

/// Says how its reaction's rate is built: it names a definition of the libraries and maps that
/// definition's variables to names of the model. It also owns the parameters that only its reaction sees.
class KineticLaw final : public ModelComponent {
public:
    using Names = std::vector<std::u16string>;

    /// Raises unless a library has a consistent law of that name. Under "Unknown" the rate is written by hand.
    explicit KineticLaw(const std::u16string& definitionName = u"Unknown");
    ~KineticLaw() override;

    const char* getType() const override { return "kineticlaw"; }
    bcomptype getEnumType() const override { return bcomptype::KineticLaw; }

    /// A law is named like its reaction.
    void fillFullyQualifiedName(std::u16string& name) const override;
    void fillPartiallyQualifiedName(std::u16string& name) const override;
    void fillDisplayQualifiedName(std::u16string& name) const override;

    /// Null while it belongs to none.
    Reaction* getReaction() const;

    // The definition

    const KineticLawDefinition& getDefinition() const { return *binding_.definition; }
    const std::u16string& getKineticLawName() const { return getDefinition().name; }
    const std::u16string& getExpression() const { return getDefinition().expression; }
    bool isUnknownKineticLaw() const { return getDefinition().kind == KineticLawKind::Unknown; }
    bool isMassActionKineticLaw() const { return getDefinition().kind == KineticLawKind::MassAction; }

    /// Switches to the libraries' law of that name, with all its variables unset; the name that it has already
    /// changes nothing while the libraries' law of that name is the one that it uses. A law that a load is
    /// building takes the definition saved with it, which is the library's only where that says the same.
    void setKineticLawName(std::u16string name);

    /// A copy takes the very definition of its source, whatever the libraries hold under its name by now.
    static void cloneKineticLawName(const KineticLaw& source, KineticLaw& copy);

    /// A copy takes what setting its source's names would give it. One that belongs to no reaction yet, as in a
    /// copy of its reaction, has no one to hear of it and nothing to record, and takes them without the step.
    static void cloneParameterVariableNames(const KineticLaw& source, KineticLaw& copy);
    static void cloneSpeciesVariableNames(const KineticLaw& source, KineticLaw& copy);

    /// The definition as saved beside its name: the expression, the species variables, an empty text, and then
    /// the parameter variables.
    Names getSavedDefinition() const;

    /// For loading: the next `setKineticLawName` takes it. Bytes of an earlier version have none.
    void setSavedDefinition(Names saved);

    // Variables and the names that stand for them. A name that is empty or blank is unset.

    Names getAKLParameterVariableNames() const;
    Names getAKLSpeciesVariableNames() const;
    Names getParameterVariableNames() const;

    /// For mass action these are the reaction's own species, and cannot be set.
    Names getSpeciesVariableNames() const;

    void setParameterVariableNames(Names names);
    void setSpeciesVariableNames(Names names);
    void setParameterVariableName(std::u16string variable, std::u16string name);
    void setSpeciesVariableName(std::u16string variable, std::u16string name);

    /// Appends the canonical forms of the names that have been set.
    void addMappedTokens(Names& tokens) const;

    /// While the rate waits for names, appends the functions that it will call, so that a rename onto one of them
    /// is held to the call as the formed rate's would be.
    void addCallsOfWaitingRate(Names& tokens) const;

    /// The functions that the rate that the law writes calls, sorted.
    Names getCallsOfRate() const;

    /// These follow a rename: they replace the names whose canonical form is `oldName`.
    void updateParameterVariableName(const std::u16string& oldName, const std::u16string& newName);
    void updateSpeciesVariableName(const std::u16string& oldName, const std::u16string& newName);

    /// Warns for each parameter name that means a species: for `token` alone, unless that is empty.
    void warnOfShadowing(const std::u16string& token) const;

    // What the names mean. Variables that are unknown, unset or unresolved are left out.

    /// Null when the name is unresolved or the index is beyond the end.
    ModelComponent* findParameterObjectAt(std::size_t index) const;

    /// One entry, null while unresolved, for each variable whose name has been set; unknown variables are left out.
    std::vector<ModelComponent*> getParameterObjects() const;
    std::vector<ModelComponent*> getParameterObjectsByNames(const Names& variables) const;

    /// These raise outside a model, and leave out what is unresolved.
    std::vector<ModelComponent*> getValidParameterObjects() const;
    std::vector<ModelComponent*> getValidParameterObjectsByNames(Names variables) const;
    std::vector<Species*> getSpeciesObjects() const;
    std::vector<Species*> getSpeciesObjectsByNames(Names variables) const;

    // The rate

    /// Empty while a variable is unset.
    std::u16string getRateExpression() const;

    /// The forward and the reverse term.
    std::tuple<std::u16string, std::u16string> getMassActionRateExpressionTerms() const;

    /// Raises for the first variable that is unset or unresolved.
    void verify() const;

    // Reaction-scoped parameters

    const IndexedList<Parameter>& getParameters() const { return parameters_.items(); }
    ZBContainer<Parameter>& getParameterContainer() { return parameters_; }

    /// Passes the ownership to the law, and tests no name.
    Parameter* addParameter(Parameter* parameter);
    Parameter* addParameterName(std::u16string name);
    Parameter* addParameterNameValue(std::u16string name, double value);

    /// For loading and copying: it appends, and records nothing.
    void setParameters(std::vector<Parameter*> parameters);

    /// Stored data is not trusted: this raises for two parameters with one name.
    void errorIfInconsistentOnLoad() const;
    void reorderParameters(boost::optional<std::vector<Parameter*>> order);

    // Entering and leaving

    /// Gives the parameters the table too and, unless it is null, registers and announces them.
    void connectKineticLawToSymbolTable(const std::shared_ptr<SymbolTable>& table);

    /// Attaches this free law to a reaction that has none. A copy's names that meant its source's own
    /// parameters come to mean its own under that reaction, or it raises and attaches nothing.
    void initializeOnCopy(Reaction& reaction);
    void handleDelete() override;

private:
    /// Undo restores these together, so that the lists always fit the definition.
    struct Binding {
        std::shared_ptr<KineticLawDefinition> definition;

        /// Mass action keeps two, whether or not the reaction is reversible.
        Names parameterNames;
        Names speciesNames;
    };

    enum class Change { Definition, ParameterNames, SpeciesNames };

    static Binding unsetBinding(const std::u16string& definitionName);
    static Binding unsetBinding(const std::shared_ptr<KineticLawDefinition>& definition);

    /// The library's law of that name where it says what was saved, else what was saved.
    static Binding bindingAsSaved(const std::u16string& definitionName, const Names& saved);

    /// Records the present binding for undo, replaces it, and has the reaction follow.
    void bind(Binding binding, Change change);

    /// Replaces the binding, which is left with the former one, and records nothing.
    void swapBinding(Binding& binding);

    /// Whether the law is outside any reaction and table, as a copy is while it is being filled.
    bool isFree() const { return !getReaction() && !getSymbolTable(); }

    /// The binding that setting these names gives: each normalised, in a list that fits the definition.
    Binding withParameterNames(Names names) const;
    void bindNames(Binding binding, Change change, const std::u16string& changedName);

    std::span<const std::u16string> shownParameterNames() const;
    Species* findSpeciesObjectAt(std::size_t index) const;
    void verifyParameters() const;
    void verifySpecies() const;
    std::u16string reactionPhrase() const;
    bool verifyForReactionRate() const;
    std::u16string getGenericRateExpression() const;
    ModelComponent* resolve(const std::u16string& token) const;

    ZBContainer<Parameter> parameters_{*this};
    Binding binding_;

    /// Held by a law that is being loaded, from its saved definition to its name.
    std::optional<Names> savedDefinition_;

    /// Held by a copy from its cloning to its joining a reaction: the source's names for its own parameters,
    /// each with the plain name of the parameter.
    std::map<std::u16string, std::u16string> copiedOwnNames_;
};

}  // namespace qelcos
