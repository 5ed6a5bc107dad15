#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "core/ModelComponent.h"
#include "core/ModelWalks.h"
#include "core/ZBContainer.h"
#include "toolbox/ObjectRef.h"

class CModelBase;

namespace qelcos {

namespace prop_defs {
enum class RuleType;
}

class Compartment;
class ConfigurationSet;
class Event;
class ExpressionBasedComponent;
class ModelDiagramAPI;
class Observable;
class Parameter;
class QuantityComponent;
class Reaction;
class Root;
class Rule;
class Species;

/// One reaction network with its settings. It owns its components and their symbol table, and its
/// history records their changes.
///
/// The `add...` operations are undoable edits. One that takes a component appends it, which passes its
/// ownership to the model, and tests no name. The `set...` operations on lists serve loading and
/// copying: they append, and record nothing.
class Model final : public ModelComponent, private ModelWalks {
public:
    using Names = std::vector<std::u16string>;
    using Coefficients = std::vector<double>;

    // Lifetime and identity

    Model();
    ~Model() override;

    /// Names a new model, puts it under the root and gives it the active configuration set "default".
    void initialize(std::u16string name);

    /// Puts a model whose properties have been filled under the root, ready for use.
    void initializeOnLoadAndCopy();

    /// Stored data is not trusted: this raises for what no edit makes, two components of a kind with one name
    /// in one place, an observable with the name of another component, or a reaction whose terms are not all
    /// species of the model.
    void errorIfInconsistentOnLoad() const;
    void initializeOnCopyToRoot(Root& root);

    const char* getType() const override { return "qelmodel"; }
    bcomptype getEnumType() const override { return bcomptype::Model; }
    const ZBCOSAPI* getUndoKey() const override { return this; }
    void fillPartiallyQualifiedName(std::u16string&) const override {}
    void fillDisplayQualifiedName(std::u16string&) const override {}
    void preDeleteCallback() override;
    static void validateNameStatic(const std::u16string& name);

    // Lists

    /// The top-level compartments.
    const IndexedList<Compartment>& getCompartments() const { return compartments_.items(); }
    const IndexedList<Parameter>& getParameters() const { return parameters_.items(); }
    const IndexedList<Reaction>& getReactions() const { return reactions_.items(); }
    const IndexedList<Rule>& getRules() const { return rules_.items(); }
    const IndexedList<Event>& getEvents() const { return events_.items(); }
    const IndexedList<Observable>& getObservables() const { return observables_.items(); }
    const IndexedList<ConfigurationSet>& getConfigSets() const { return configSets_.items(); }
    const IndexedList<Dose>& getDoses() const { return doses_.items(); }
    const IndexedList<Variant>& getVariants() const { return variants_.items(); }

    ZBContainer<Compartment>& getCompartmentContainer() { return compartments_; }
    ZBContainer<Parameter>& getParameterContainer() { return parameters_; }
    ZBContainer<Reaction>& getReactionContainer() { return reactions_; }
    ZBContainer<Rule>& getRuleContainer() { return rules_; }
    ZBContainer<Event>& getEventContainer() { return events_; }
    ZBContainer<Observable>& getObservableContainer() { return observables_; }
    ZBContainer<ConfigurationSet>& getConfigSetContainer() { return configSets_; }
    ZBContainer<Dose>& getDoseContainer() { return doses_; }
    ZBContainer<Variant>& getVariantContainer() { return variants_; }

    void setCompartments(std::vector<Compartment*> compartments);
    void setParameters(std::vector<Parameter*> parameters);
    void setRules(std::vector<Rule*> rules);
    void setEvents(std::vector<Event*> events);
    void setObservables(std::vector<Observable*> observables);
    void setConfigSets(std::vector<ConfigurationSet*> sets);
    void setDoses(std::vector<Dose*> doses);
    void setVariants(std::vector<Variant*> variants);

    /// A reaction without a name, or with one that is taken, gets a free one.
    void setReactions(std::vector<Reaction*> reactions);

    /// Puts the species into a new compartment "unnamed".
    void setAllSpecies(std::vector<Species*> species);

    // Compartments and species

    Compartment* addCompartmentHelper(Compartment* compartment);
    Compartment* addCompartmentName(std::u16string name);
    Compartment* addCompartmentNameValue(std::u16string name, double value);

    /// Every compartment, nested ones too, in the order they were added or the user gave them.
    const IndexedList<Compartment>& getAllCompartments() const { return allCompartments_; }
    std::size_t getTotalNumCompartments() const { return allCompartments_.size(); }

    /// From two compartments on, species are named together with their compartment.
    bool isMulticompartment() const { return getTotalNumCompartments() > 1; }

    /// Orders that list. It always holds the model's own compartments, each once: those left out go last.
    void setAllCompartments(std::vector<Compartment*> compartments);

    /// These two take the compartment together with those below it.
    void appendToAllCompartments(Compartment& compartment);
    void removeFromAllCompartments(Compartment& compartment);
    void moveInAllCompartments(Compartment& compartment, std::size_t index);

    /// Rewrites the reactions' texts if the number of compartments has crossed between one and two.
    void updateReactionsIfMulticompartmentTransition(std::size_t previousCount);

    /// These append in the order of the tree: each compartment before those inside it.
    void fillAllDescendantCompartments(std::vector<Compartment*>& compartments) const;
    void fillAllDescendantSpecies(std::vector<Species*>& species) const;
    std::vector<Species*> getAllSpecies() const;

    /// One entry of that list, without building it; null beyond the end.
    Species* getSpeciesAt(std::size_t index) const;

    /// Adds to the only top-level compartment; a model without one gets the compartment "unnamed".
    Species* addSpeciesName(std::u16string name);
    Species* addSpeciesNameValue(std::u16string name, double value);

    /// That compartment; null when there are several.
    Compartment* getOrAddSoleCompartment();

    /// Whether one of them is a reactant or a product.
    bool isAnySpeciesUsedByReactions(const std::vector<Species*>& species) const;

    // Parameters, rules, events and observables

    Parameter* addParameterHelper(Parameter* parameter);
    Parameter* addParameterName(std::u16string name);
    Parameter* addParameterNameValue(std::u16string name, double value);

    Rule* addRule(Rule* rule);
    Rule* addRuleWithRuleString(std::u16string text);
    Rule* addRuleWithRuleStringAndType(std::u16string text, prop_defs::RuleType type);

    Event* addEvent(Event* event);
    Event* addEventWithTriggerAndTransitionStrings(std::u16string trigger, std::vector<std::u16string> functions);

    Observable* addObservableHelper(Observable* observable);
    Observable* addObservable(std::u16string name, std::u16string expression);

    /// Appends all species, the model's parameters, the kinetic laws' parameters and, if asked, the
    /// compartments. `includeConstant` concerns parameters and compartments only.
    void findAllQuantityComponents(std::vector<QuantityComponent*>& quantities, bool includeConstant,
                                   bool includeCompartments) const;

    // Reactions. Species that are named and do not exist are created.

    /// The reaction registers itself with the symbol table. The caller holds a transaction on the model, which
    /// takes this back if the rest of the addition fails.
    Reaction* addReactionHelper(Reaction* reaction);
    Reaction* addReaction(const std::u16string& text);
    Reaction* addReactionBySpeciesNames(Names reactants, Names products);
    Reaction* addReactionBySpeciesNamesWithStoichiometry(Names reactants, Coefficients reactantCoefficients,
                                                         Names products, Coefficients productCoefficients);
    Reaction* addReactionBySpeciesObjects(std::vector<Species*> reactants, std::vector<Species*> products);
    Reaction* addReactionBySpeciesObjectsWithStoichiometry(std::vector<Species*> reactants,
                                                           Coefficients reactantCoefficients,
                                                           std::vector<Species*> products,
                                                           Coefficients productCoefficients);
    Reaction* addReactionBySpeciesReactantObjectsAndProductNames(std::vector<Species*> reactants, Names products);
    Reaction* addReactionBySpeciesReactantObjectsAndProductNamesWithStoichiometry(std::vector<Species*> reactants,
                                                                                  Coefficients reactantCoefficients,
                                                                                  Names products,
                                                                                  Coefficients productCoefficients);
    Reaction* addReactionBySpeciesReactantNamesAndProductObjects(Names reactants, std::vector<Species*> products);
    Reaction* addReactionBySpeciesReactantNamesAndProductObjectsWithStoichiometry(Names reactants,
                                                                                  Coefficients reactantCoefficients,
                                                                                  std::vector<Species*> products,
                                                                                  Coefficients productCoefficients);

    std::size_t getNumReactions() const { return getReactions().size(); }
    Reaction* getReactionAt(std::size_t index) const { return getReactions()[index]; }
    bool isReactionNameInUse(const std::u16string& name) const;

    // Configuration sets. The name "active" stands for the active set.

    /// These two give null when no set has the name.
    ConfigurationSet* getConfigSetByName(const std::u16string& name) const;
    ConfigurationSet* getActiveConfigSet() const;
    bool isConfigSetAttached(const std::u16string& name) const;

    const std::u16string& getActiveConfigSetName() const { return activeConfigSetName_; }
    void setActiveConfigSetNameHelper(const std::u16string& name) { activeConfigSetName_ = name; }

    ConfigurationSet* addConfigSetObject(ConfigurationSet* set);
    ConfigurationSet* addConfigSet(std::u16string name);
    ConfigurationSet* addConfigSetAndSetActiveFlag(std::u16string name, bool active);

    ConfigurationSet* setActiveConfigSet(ConfigurationSet& set);
    ConfigurationSet* setActiveConfigSetByName(const std::u16string& name);

    /// A set that is not here is a warning; the set "default" is an error.
    void removeConfigSet(ConfigurationSet& set);
    void removeConfigSetByName(const std::u16string& name);
    void removeConfigSetHelper(ConfigurationSet& set);

    void updateCSName(const std::u16string& oldName, const std::u16string& newName);

    /// Has every set forget a quantity that is leaving the model.
    void removeComponentFromConfigSets(const QuantityComponent& quantity);

    // Doses and variants. Those made by name or as a copy start inactive.

    Dose* getDose(const std::u16string& name) const;
    std::vector<Dose*> getDoseByName(const std::u16string& name) const;
    std::size_t getNumDoses() const { return getDoses().size(); }
    Dose* getDoseAt(std::size_t index) const { return getDoses()[index]; }
    void fillActiveDoses(std::vector<Dose*>& doses) const;

    Dose* addNewDose(Dose* dose);
    Dose* addNewDoseWithType(std::u16string name, const std::u16string& type);
    Dose* addNewRepeatDose(std::u16string name);
    Dose* addDoseCopy(const Dose& source);

    /// The removed object, now free. For one that is not here: a warning and an empty handle.
    BoundPtr<Dose> removeDose(Dose& dose);
    BoundPtr<Dose> removeDoseByName(const std::u16string& name);
    BoundPtr<Variant> removeVariant(Variant& variant);
    BoundPtr<Variant> removeVariantByName(const std::u16string& name);

    std::vector<Variant*> getVariantByName(const std::u16string& name) const;
    std::size_t getNumVariants() const { return getVariants().size(); }
    Variant* getVariantAt(std::size_t index) const { return getVariants()[index]; }
    void fillActiveVariants(std::vector<Variant*>& variants) const;

    Variant* addVariantHelper(Variant* variant);
    Variant* addNewVariant(std::u16string name);
    Variant* addExistingVariantAsInactive(Variant& source);

    // Names

    /// Registers the compartments, species, reactions and their parameters, where they are not yet.
    void buildSymbolTable();

    /// Registers every component and resolves every expression afresh, in the same table object. No edit needs
    /// this: it is what tests hold the table against.
    void rebuildSymbolTable();
    void printSymbolTable() const;

    /// What `name` means in an expression of `holder`, or without one in the model; null when nothing.
    ModelComponent* resolveSymbol(const std::u16string& name, const ExpressionBasedComponent* holder) const;
    ModelComponent* getPartiallyQualifiedComponent(const std::u16string& name, bcomptype type) const;
    bool allExpressionsSyntacticallyValid() const;

    // Events

    bool getSendEvents() const { return sendEvents_; }
    void setSendEvents(bool send);
    bool getSendSaveNeededEvent() const { return sendSaveNeededEvent_; }
    void setSendSaveNeededEvent(bool send) { sendSaveNeededEvent_ = send; }

    /// Announces the holders of all unresolved names, or only of those whose status has changed.
    void sendExpressionStatusEventsForUnresolvedSymbols(bool all);

    /// Each announces the components of one list whose expressions have a problem.
    void sendInvalidRuleExpressionEvents();
    void sendInvalidReactionExpressionEvents();
    void sendInvalidEventExpressionEvents();
    void sendInvalidObservableExpressionEvents();

    // Compilation

    bool getCompileNeeded() const { return compileNeeded_; }

    /// Every call with true announces that the equations changed.
    void setCompileNeeded(bool needed);

    const kxArray& getODESimulationData() const { return odeSimulationData_; }
    void setODESimulationData(kxArray data);

    /// Whether the cached model was compiled with this set and these doses, and nothing has changed since.
    bool canUseCachedModel(const ConfigurationSet* set, const std::vector<Dose*>& doses) const;
    void setCachedCModel(std::unique_ptr<CModelBase> compiled, ConfigurationSet* set, const std::vector<Dose*>& doses);

    /// Species in the order of the tree; the model's parameters, then those of all reactions; compartments.
    std::tuple<std::vector<Species*>, std::vector<Parameter*>, std::vector<Compartment*>>
    findSpeciesAndParametersInCompileOrder() const;

    /// Every quantity, and the factor that brings its value into these units.
    std::tuple<std::vector<ModelComponent*>, std::vector<double>> getODEUnitMultipliers(
        const std::u16string& timeUnits, const std::u16string& amountUnits, const std::u16string& massUnits) const;

    // Verification. It changes nothing, and raises one error that lists every problem. A null set means the
    // active one.

    /// The set must be one of this model's. Either list may be null.
    void verify(ConfigurationSet& set, const std::vector<Variant*>* variants, const std::vector<Dose*>* doses);

    /// With the active variants and doses.
    void verifyModel() { verifyWithConfigSet(nullptr); }
    void verifyWithConfigSet(ConfigurationSet* set);

    /// The list, of doses only or of variants only, takes the place of the active ones of its kind.
    void verifyWithDosesOrVariants(boost::optional<std::vector<ModelComponent*>> list);

    /// With that list alone; without one, with the active doses alone.
    void verifyWithConfigSetAndDosesOrVariants(ConfigurationSet* set,
                                               boost::optional<std::vector<ModelComponent*>> list);

    /// With exactly these variants and doses.
    void verifyWithConfigSetVariantsAndDoses(ConfigurationSet* set, boost::optional<std::vector<Variant*>> variants,
                                             boost::optional<std::vector<Dose*>> doses);

    // Sparse matrices. Inactive reactions count too. A model without species or reactions gives a warning.

    /// The net coefficients, species by reactions; then the names of both. `[]` without species.
    kxArray getStoichMatrixOneOutput() const;
    std::tuple<kxArray, Names> getStoichMatrixTwoOutputs() const;
    std::tuple<kxArray, Names, Names> getStoichMatrixThreeOutputs() const;

    /// 1 where the row's node leads to the column's; then the nodes' names; then 0 for each that is a reaction
    /// and 1 for the others. The nodes are the species, "null" if a reaction has an empty side, and the
    /// reactions. `[]` without species or reactions.
    kxArray getAdjacencyMatrixOneOutput() const;
    std::tuple<kxArray, Names> getAdjacencyMatrixTwoOutputs() const;
    std::tuple<kxArray, Names, std::vector<double>> getAdjacencyMatrixThreeOutputs() const;

    /// 1 where the rate of the row's reaction names the column's state. The reactions must be in a model.
    kxArray getJpattern(const std::vector<Reaction*>& reactions, const std::vector<QuantityComponent*>& states) const;

    // Queries and order

    /// The quantities that nothing in the model names, nor these doses and variants. A compartment that holds
    /// anything is in use.
    std::vector<QuantityComponent*> findUnusedComponents() const;
    std::vector<QuantityComponent*> findUnusedComponentsDoses(boost::optional<std::vector<Dose*>> doses) const;
    std::vector<QuantityComponent*> findUnusedComponentsDosesAndVariants(
        boost::optional<std::vector<Dose*>> doses, boost::optional<std::vector<Variant*>> variants) const;

    std::vector<QuantityComponent*> getAllLoggableQuantities() const;

    /// The first of `name`, `name_1`, ... that a new component of that kind can take under `parent`. Raises for
    /// a name that no suffix can repair.
    std::u16string getValidNameForComponent(std::u16string name, bcomptype type, ModelComponent* parent) const;

    /// `order` is one whole list of the model in its new order. For compartments that is the list of all.
    void reorderComponents(boost::optional<std::vector<ModelComponent*>> order);

    // Diagram. Without one, the two questions answer false, `deleteDiagramSyntax` does nothing and the rest raise.

    const std::unique_ptr<ModelDiagramAPI>& getModelDiagram() const { return diagram_; }
    void setModelDiagram(std::unique_ptr<ModelDiagramAPI> diagram);
    bool hasDiagramSyntax() const;
    bool hasDiagramEditor() const;
    kxArray getDiagramSyntax() const;
    kxArray getDiagramEditor() const;

    /// Deletes the whole diagram.
    void deleteDiagramSyntax();
    void deleteDiagramEditor();
    void addEntitiesToMap(double key, const kxArray& entities);
    kxArray getEntitiesInMap(double key) const;
    kxArray getAllEntitiesInMap() const;
    void deleteEntities(double key, const kxArray& entities);

private:
    void validateName(const std::u16string& name) override { validateNameStatic(name); }

    // The walks that the symbol table and the components ask for.
    bool holds(const ModelComponent& component) const override { return component.getParent() == this; }
    bool hasHolders() const override;
    void announceAllNames() const override;
    void announceDeletedTree(const ModelComponent& top) const override;
    void recordUsers(PropertyUsageMap& usages, const ModelComponent& used, const std::vector<Dose*>* doses,
                     const std::vector<Variant*>& variants) const override;

    /// The first component that belongs in the table but is not in it, because another of its kind has its name
    /// in its scope. Null when there is none; no edit makes one.
    const ModelComponent* findUnfiledComponent() const;

    ZBContainer<Parameter> parameters_{*this};
    ZBContainer<Compartment> compartments_{*this};
    ZBContainer<Rule> rules_{*this};
    ZBContainer<Event> events_{*this};
    ZBContainer<Reaction> reactions_{*this};
    ZBContainer<Observable> observables_{*this};
    ZBContainer<ConfigurationSet> configSets_{*this};
    ZBContainer<Dose> doses_{*this};
    ZBContainer<Variant> variants_{*this};
    IndexedList<Compartment> allCompartments_;

    /// For each compartment in the order of the tree, how many species come before its own, as of that revision.
    mutable std::vector<std::pair<std::size_t, const Compartment*>> speciesBefore_;
    mutable std::uint64_t speciesCountedAt_ = 0;

    std::u16string activeConfigSetName_;

    kxArray odeSimulationData_;
    std::unique_ptr<CModelBase> cachedModel_;
    std::u16string cachedConfigSetName_;
    std::unordered_set<const Dose*> cachedDoses_;
    std::unique_ptr<ModelDiagramAPI> diagram_;

    bool sendSaveNeededEvent_ = true;
    bool sendEvents_ = false;
    bool compileNeeded_ = true;
};

}  // namespace qelcos
