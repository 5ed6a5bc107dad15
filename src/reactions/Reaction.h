#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ExpressionBasedComponent.h"
#include "core/MathExpression.h"
#include "core/ZBContainer.h"
#include "reactions/ReactionExpression.h"

namespace qelcos {

class KineticLaw;

/// What drives a reaction's rate.
enum class KineticLawType { None, MassAction, Other };

/// An equation over species, a rate, and at most one kinetic law. Under any law but "Unknown" the rate
/// follows from the law and the equation; otherwise it is what the user wrote.
class Reaction final : public ExpressionBasedComponent {
public:
    using Names = std::vector<std::u16string>;
    using Coefficients = std::vector<double>;

    ~Reaction() override;

    const char* getType() const override { return "reaction"; }
    bcomptype getEnumType() const override { return bcomptype::Reaction; }
    static void validateNameStatic(const std::u16string& name);

    // Entering and leaving a model

    /// Adds a new reaction, under a default name, to the model, and creates the species and compartments it names.
    /// The caller holds an edit of the model open, as a host call does, so that no listener runs and deletes the
    /// reaction before the caller has it.
    static Reaction* addTo(Model& model, const std::u16string& text);

    /// A text for `addTo` that carries the coefficients exactly. An empty list of them means all 1.
    static std::u16string buildReactionString(const Names& reactants, const Coefficients& reactantCoefficients,
                                              const Names& products, const Coefficients& productCoefficients);

    /// Adds a copy to `target`, together with the species and compartments that it lacks.
    Reaction* copyIntoModel(Model& target);

    /// Adds this free reaction to `target`, and gives the compartments and species it had to create. Plain
    /// names mean the first compartment; a model without one gets `defaultCompartment`.
    std::vector<ModelComponent*> initializeOnCopy(Model& target, const std::u16string& defaultCompartment);

    /// Registers the reaction, which has its parent, and its parameters, and resolves its names.
    void connectReactionToSymbolTable(const std::shared_ptr<SymbolTable>& table);

    void handleDelete() override;
    void cleanupOnRemoveFromTree() override;

    // The equation

    const ReactionExpression& getReactionExpression() const { return equation_; }

    /// For copying and loading a reaction that is in no model yet: the setters' work without an undo step or
    /// an event. The cloners take over the source's parsed text instead of parsing it again.
    void fillReactionString(std::u16string text);
    static void cloneReactionString(const Reaction& source, Reaction& copy);
    void fillReactionRate(std::u16string text);
    static void cloneReactionRate(const Reaction& source, Reaction& copy);
    /// What filling the copy with the source's coefficients does, without making either list.
    static void cloneStoichiometry(const Reaction& source, Reaction& copy);
    const std::u16string& getReactionString() const { return equation_.getExpressionString(); }
    bool getReversible() const { return equation_.getReversible(); }
    std::size_t getNumReactants() const { return equation_.getReactants().size(); }
    std::size_t getNumProducts() const { return equation_.getProducts().size(); }
    std::vector<Species*> getReactantObjects() const { return equation_.getReactantSpecies(); }
    std::vector<Species*> getProductObjects() const { return equation_.getProductSpecies(); }
    bool isComponentUsedInReaction(const ModelComponent* component) const {
        return equation_.isComponentUsed(component);
    }

    /// One value for each term: the reactants' negated, then the products'.
    Coefficients getStoichiometry() const { return equation_.getStoichiometry(); }

    /// Creates the species and compartments that the text names.
    void setReactionString(std::u16string text);
    void setReversible(bool reversible);

    /// It records no undo step: writing the property does.
    void setStoichiometry(Coefficients values);

    /// These give the species of the new terms. Unknown names are created; another model's species are copied.
    std::vector<Species*> addReactantByName(Names names);
    std::vector<Species*> addReactantByObject(std::vector<Species*> species);
    std::vector<Species*> addReactantByNameWithStoichiometry(Names names, Coefficients coefficients);
    std::vector<Species*> addReactantByObjectWithStoichiometry(std::vector<Species*> species,
                                                               Coefficients coefficients);
    std::vector<Species*> addProductByName(Names names);
    std::vector<Species*> addProductByObject(std::vector<Species*> species);
    std::vector<Species*> addProductByNameWithStoichiometry(Names names, Coefficients coefficients);
    std::vector<Species*> addProductByObjectWithStoichiometry(std::vector<Species*> species, Coefficients coefficients);

    /// A species that is not on that side only warns.
    void removeReactantByName(Names names);
    void removeReactantByObject(std::vector<Species*> species);
    void removeProductByName(Names names);
    void removeProductByObject(std::vector<Species*> species);

    /// Raises when the rate names a compartment that a copy or a paste takes along with its species, and that a
    /// species in `target` would hide: no text can name that compartment there.
    void errorIfCompartmentHiddenIn(const Model& target) const;

    /// The names by which the rate, or the law's names, mean the reaction's own parameters, each with the plain
    /// name of its parameter. A copy takes them from its source, so that they come to mean its own parameters.
    Expression::Substitutions getOwnParameterNames() const;

    /// Raises when a species of `target`, whose table this is, would take the name by which a copy under this
    /// reaction's name must mean one of those parameters. It changes nothing.
    void errorIfOwnParameterHidden(const SymbolTable& table, const Expression::Substitutions& ownParameterNames,
                                   const Model& target) const;

    /// For a copy that is joining the table's model, or a law's copy that is joining this reaction: rewrites
    /// each of those names that a species of the model would take, or that names another reaction's parameter,
    /// as one that means the parameter under this reaction's name, in the rate or in the law's parameter names.
    void keepOwnParameterMeaning(const SymbolTable& table, const Expression::Substitutions& ownParameterNames);

    /// Rewrites the equation, and a law's rate, once the model has passed between one compartment and several.
    void updateReactionExpressionForMultiCompartmentTransition();

    // The rate

    const MathExpression& getReactionRateExpression() const { return rate_; }
    const std::u16string& getReactionRate() const { return rate_.getExpressionString(); }
    const KParseTreeUstr& getReactionRateParseTree() const { return rate_.getParseTree(); }
    bool isComponentUsedInReactionRate(const ModelComponent* component) const {
        return rate_.isComponentUsed(component);
    }

    /// Turns a kinetic law into "Unknown". A text that does not parse is stored too.
    void setReactionRate(std::u16string text);

    /// The names in the rate, without those of host functions.
    std::set<std::u16string> parseRate() const;

    /// Reports each fault of the rate through `qelStackedError`.
    void verifyReactionRateSyntax() const;

    // The kinetic law

    /// Null when there is none.
    KineticLaw* getKineticLaw() const { return kineticLaws_.items().empty() ? nullptr : kineticLaws_.items().front(); }
    ZBContainer<KineticLaw>& getKineticLawContainer() { return kineticLaws_; }
    bool hasNonUnknownKineticLaw() const;
    KineticLawType getKineticLawType() const;

    /// These two raise when there is a law already. The first passes the ownership to the reaction.
    KineticLaw* addKineticLaw(KineticLaw* law);
    KineticLaw* addKineticLawAKLName(std::u16string name);

    /// For loading and copying: drops the present law for good, and attaches `law` unless it is null.
    void setKineticLaw(KineticLaw* law);

    /// Follows a change of the equation or the law: derives the rate if the law gives one, resolves every
    /// name, and announces the rate.
    void refresh();

    /// The same for a reaction whose model has just been loaded or copied whole, which resolved its names as it
    /// came and has heard of every arrival since: only a rate that its law now writes otherwise is resolved again.
    void refreshOnArrivalOfModel();

    // Following names

    /// The equation, then the rate.
    Expressions getExpressions() override { return {&equation_, &rate_}; }
    using ExpressionBasedComponent::getExpressions;

    /// The rate does not count.
    bool isSyntacticallyValid() const override { return true; }

    void recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const override;
    void updateAllExpressionsForNewlyResolvedSymbols(const ModelComponent& component) override;
    void updateAllExpressionsForComponentRemoved(const ModelComponent& component) override;
    void updateAllExpressionsForComponentNameChange(const ModelComponent& component, const std::u16string& oldName,
                                                    const std::u16string& oldQualifiedName) override;
    void updateAllExpressionsForParentComponentRename(const ModelComponent& parent, const ModelComponent& child,
                                                      const std::u16string& newParentName,
                                                      const std::u16string& oldQualifiedName,
                                                      const std::u16string& newQualifiedName) override;
    void updateExpressionsForRename(const ModelComponent& component, const std::u16string& newName) override;

    /// Only a reaction without a kinetic law whose rate alone names the component follows quietly.
    bool canFollowQuietRename(const ModelComponent& component) const override;
    bool followQuietRename(const ModelComponent& component, const Expression::Substitutions& renamed,
                           const std::u16string& plainName, bool record) override;
    bool followsReversibly(const Expression::Substitutions& renamed) const override;
    void confirmSoleUses() override;

private:
    static bool isValidStoichiometry(const Coefficients& coefficients);
    void validateName(const std::u16string& name) override { validateNameStatic(name); }

    /// A deleted reaction keeps its symbol table, but not its parent.
    bool isInModel() const { return getParent() && getSymbolTable(); }
    void joinModel(Model& model);
    std::vector<ModelComponent*> joinModelWithSpecies(Model& model, const std::u16string& plainCompartment,
                                                      const Expression::Substitutions& plainSpeciesNames = {},
                                                      const Expression::Substitutions& ownParameterNames = {});

    /// The plain names by which the rate means species, each with the qualified key of its species.
    Expression::Substitutions getPlainSpeciesNames() const;

    /// The first free name for a copy in the table's model under which the copy can name each of those parameters.
    std::u16string getCopyNameIn(const SymbolTable& table, const Expression::Substitutions& ownParameterNames) const;

    /// For a copy that is joining the table's model: writes the qualified key in place of each of those names
    /// that would mean another species there, or several, in the rate or in the law's species names.
    void keepSpeciesMeaning(const SymbolTable& table, const Expression::Substitutions& plainSpeciesNames);

    /// Records the present equation for undo, and replaces it.
    void storeEquation(ReactionExpression equation, const char16_t* description, bool withReversible);
    void announceEquation(bool withReversible);

    /// `Given` is a list of names or of species.
    template <class Given>
    std::vector<Species*> addTerms(ReactionSide side, const Given& given, const Coefficients& coefficients);
    template <class Given>
    void removeTerms(ReactionSide side, const Given& given);

    void changeRate(std::u16string before, std::u16string after);
    void recordRateChange(std::u16string_view before);
    void announceRate();

    /// Stores the law's rate if it differs, and leaves the resolving to the caller. True when it stored it.
    bool deriveRate();

    /// The rate's tokens, and the law's names that the rate does not hold yet, with what they mean.
    void forEachNameOfRate(const Expression::TokenVisitor& visit) const;

    void renameInKineticLaw(const ModelComponent& component, const Rename& rename);

    /// Has the law's names, in either list, follow a change of the tokens that they are.
    void followInKineticLaw(const Expression::Substitutions& substitutions);
    void addExtraTokens(std::vector<std::u16string>& tokens) const override;
    void addAwaitedCalls(std::vector<std::u16string>& calls) const override;
    void collisionFound(const std::u16string& token) override;

    ZBContainer<KineticLaw> kineticLaws_{*this};
    ReactionExpression equation_;
    MathExpression rate_;
};

}  // namespace qelcos
