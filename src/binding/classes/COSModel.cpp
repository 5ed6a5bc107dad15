/*
 * Describes the Model class to the host and converts its symbol table into a struct for
 * inspection. The registration is split into helper functions by theme, which defineMembers calls
 * one after another on the same factory. Several script names have many forms, and the order in
 * which forms are registered matters where one form would accept the arguments of another, as with
 * addreaction. After a load, the model is initialized and checked inside one transaction.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "binding/methods/Model_addreaction_MI.h"
#include "binding/types/COSFactoryMessages.h"
#include "core/Edit.h"
#include "core/SymbolTable.h"
#include "core/SymbolTableListener.h"
#include "host/COSClass.h"
#include "library/Root.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/Event.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/ConfigurationSet.h"
#include "settings/Dose.h"
#include "settings/Variant.h"
#include "toolbox/qelError.h"

namespace qelcos {
namespace {

/// Oldest first, so that the dump does not depend on the edits that led to the model.
kxArray holdersArray(const IndexedList<SymbolTableListener>& listeners) {
    // The vector borrows its pointers from the listeners and owns nothing. No duplicates are
    // removed, so a holder appears once for every listener of its in the list.
    std::vector<const ZBCOSAPI*> holders;
    for (const SymbolTableListener* listener : listeners) holders.push_back(&listener->getHolder());
    // Holders with session IDs 9, 3 and 5 come out as 3, 5, 9, whatever their order in the list.
    std::ranges::sort(holders, {}, &ZBCOSAPI::getSessionID);
    // The element class is named explicitly, so an empty list of holders does not leave the class
    // of the array open.
    return detail::objectsToArray(holders, kHostClassOf<ExpressionBasedComponent>);
}

// A null component becomes a 0-by-0 array of class ModelComponent, so a script can test the field
// with an emptiness check without meeting a different type.
kxArray componentArray(const ModelComponent* component) {
    if (component) return toKxArray(component);
    return omCreateKCOSMatrix(0, 0, kcos::COSClass::getClass(kHostClassOf<ModelComponent>.name));
}

// Builds an n-by-1 struct array with four fields. With no rows the result is 0-by-1 and still has
// those fields, so code that reads it needs no special case.
kxArray rowsStruct(const std::vector<SymbolTable::DumpRow>& rows) {
    kxArray array = kxCreateStructMatrix(rows.size(), 1, {"symbol", "type", "component", "listeners"});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SymbolTable::DumpRow& row = rows[i];
        kxSetField(array, i, "symbol", kxCreateString(std::u16string(row.symbol)));
        kxSetField(array, i, "type", kxCreateString(row.type));
        kxSetField(array, i, "component", componentArray(row.component));
        // The listener list is dereferenced without a test, so a row must always point to a list,
        // even an empty one; the component, by contrast, may be null.
        kxSetField(array, i, "listeners", holdersArray(*row.listeners));
    }
    return array;
}

/// A field for each section of the table's dump, with a row for each of its lines.
kxArray symbolTableStruct(const Model& model) {
    // Starts as one struct element without fields; the loop adds a field for each section. The
    // section names must therefore be distinct, since a repeated one would overwrite the earlier
    // rows.
    kxArray table = kxCreateStructMatrix(1, 1, {});
    // The rows point at components and listener lists rather than holding copies, so they are
    // converted at once, while the model stays unchanged.
    for (const SymbolTable::DumpSection& section : model.getSymbolTable()->dump()) {
        kxSetField(table, 0, section.field, rowsStruct(section.rows));
    }
    return table;
}

void addProperties(ZBCOSFactory& factory) {
    // The top-level list is kept private and hidden beside the public Compartments property, which
    // goes through getAllCompartments.
    factory.addProperty("TopLevelCompartments", &Model::getCompartments, &Model::setCompartments,
                        childList | hidden | privateAccess);
    factory.addProperty("Compartments", &Model::getAllCompartments, &Model::setAllCompartments, childList);
    // Species are also a child list of their compartment, registered there without these flags.
    // Marking the model-wide list notCopied and transient keeps a copy or a saved file from
    // carrying the same species twice. The additional getSpeciesAt accessor fetches a single
    // element without building the whole list.
    factory.addProperty("Species", &Model::getAllSpecies, &Model::setAllSpecies, &Model::getSpeciesAt,
                        childList | notCopied | transient);
    factory.addProperty("Parameters", &Model::getParameters, &Model::setParameters, childList);
    factory.addProperty("ConfigSets", &Model::getConfigSets, &Model::setConfigSets, childList | hidden);
    factory.addProperty("Rules", &Model::getRules, &Model::setRules, childList);
    factory.addProperty("Events", &Model::getEvents, &Model::setEvents, childList);
    factory.addProperty("Observables", &Model::getObservables, &Model::setObservables, childList);
    factory.addProperty("Variants", &Model::getVariants, &Model::setVariants, childList | hidden);
    factory.addProperty("Doses", &Model::getDoses, &Model::setDoses, childList | hidden);
    factory.addProperty("Reactions", &Model::getReactions, &Model::setReactions, childList);

    // Flags for state that belongs to the live object and not to the model's content: it is
    // neither undone, copied nor saved, and stays out of listings.
    constexpr ZBCOSOptions runtimeState = notUndoable | notCopied | transient | hidden;
    factory.addProperty("ODESimulationData", &Model::getODESimulationData, &Model::setODESimulationData, runtimeState);
    factory.addProperty("CompileNeeded", &Model::getCompileNeeded, &Model::setCompileNeeded, runtimeState);
    factory.addProperty("SendEvents", &Model::getSendEvents, &Model::setSendEvents, runtimeState | noAbortSet);
    factory.addProperty("SendSaveNeededEvent", &Model::getSendSaveNeededEvent, &Model::setSendSaveNeededEvent,
                        runtimeState);
}

// Registers the methods that create components in the model. With nameValuePairs, further property
// names and values may follow the fixed arguments, so addparameter accepts a name, a name with a
// value, or either of these followed by pairs.
void addComponentMethods(ZBCOSFactory& factory) {
    factory.addMethod("addparameter", &Model::addParameterName, nameValuePairs);
    factory.addMethod("addparameter", &Model::addParameterNameValue, nameValuePairs);
    factory.addMethod("addcompartment", &Model::addCompartmentName, nameValuePairs);
    factory.addMethod("addcompartment", &Model::addCompartmentNameValue, nameValuePairs);
    factory.addMethod("addspecies", &Model::addSpeciesName, nameValuePairs);
    factory.addMethod("addspecies", &Model::addSpeciesNameValue, nameValuePairs);
    factory.addMethod("addrule", &Model::addRuleWithRuleString, nameValuePairs);
    factory.addMethod("addrule", &Model::addRuleWithRuleStringAndType, nameValuePairs);
    factory.addMethod("addevent", &Model::addEventWithTriggerAndTransitionStrings, nameValuePairs);
    factory.addMethod("addobservable", &Model::addObservable, nameValuePairs);
}

void addSettingsMethods(ZBCOSFactory& factory) {
    // Forms with one script name are told apart by their arguments: without any, getconfigset
    // returns the whole list, and with a name it looks up one set. The same scheme serves
    // getvariant and getdose below.
    factory.addMethod("getconfigset", &Model::getConfigSets);
    factory.addMethod("getconfigset", &Model::getConfigSetByName);
    factory.addMethod("addconfigset", &Model::addConfigSet, nameValuePairs);
    factory.addMethod("addconfigset", &Model::addConfigSetAndSetActiveFlag, nameValuePairs);
    // Removal and activation take either the object itself or its name, so both forms must be kept
    // in step when the behaviour changes.
    factory.addMethod("removeconfigset", &Model::removeConfigSet);
    factory.addMethod("removeconfigset", &Model::removeConfigSetByName);
    factory.addMethod("setactiveconfigset", &Model::setActiveConfigSet);
    factory.addMethod("setactiveconfigset", &Model::setActiveConfigSetByName);

    // An existing variant object is added as inactive; the other form creates a new one.
    factory.addMethod("addvariant", &Model::addExistingVariantAsInactive);
    factory.addMethod("addvariant", &Model::addNewVariant);
    factory.addMethod("getvariant", &Model::getVariantByName);
    factory.addMethod("getvariant", &Model::getVariants);
    factory.addMethod("removevariant", &Model::removeVariant);
    factory.addMethod("removevariant", &Model::removeVariantByName);

    // Three forms: a new repeat dose, a new dose with a chosen type, and a copy of a given dose.
    factory.addMethod("adddose", &Model::addNewRepeatDose);
    factory.addMethod("adddose", &Model::addNewDoseWithType);
    factory.addMethod("adddose", &Model::addDoseCopy);
    factory.addMethod("getdose", &Model::getDoses);
    factory.addMethod("getdose", &Model::getDoseByName);
    factory.addMethod("removedose", &Model::removeDose);
    factory.addMethod("removedose", &Model::removeDoseByName);
}

// Registers the many forms of addreaction. Reactants and products may be names or species objects
// in any mix, with or without stoichiometry, which gives a separate member function for each
// combination. The order of the calls is part of the behaviour, because the last form would also
// accept arguments meant for the earlier ones.
void addReactionMethods(ZBCOSFactory& factory) {
    // Fixes the script name and the nameValuePairs flag, so the lines below differ in nothing but
    // the member function. The forms registered after them by a direct addMethod call do without
    // the flag.
    const auto addForm = [&](auto form) { factory.addMethod("addreaction", form, nameValuePairs); };
    addForm(&Model::addReactionBySpeciesNamesWithStoichiometry);
    addForm(&Model::addReactionBySpeciesObjects);
    addForm(&Model::addReactionBySpeciesObjectsWithStoichiometry);
    addForm(&Model::addReactionBySpeciesReactantNamesAndProductObjects);
    addForm(&Model::addReactionBySpeciesReactantNamesAndProductObjectsWithStoichiometry);
    addForm(&Model::addReactionBySpeciesReactantObjectsAndProductNames);
    addForm(&Model::addReactionBySpeciesReactantObjectsAndProductNamesWithStoichiometry);
    factory.addMethod("addreaction", &Model::addReaction);
    // Two texts can mean two species or a reaction text with a stray property name. With "A" and
    // "B" the test fails and a reaction from A to B is added. With "A -> B" and "Notes" both lists
    // have one element and the first contains an arrow, so an error about a property without a
    // value is raised in place of a reaction with a species called "A -> B". Lists with two or
    // more names skip the test.
    factory.addMethod("addreaction", [](Model& model, Model::Names reactants, Model::Names products) {
        // A reaction text and one more argument: the text is no reactant, and what follows it is a lone name.
        if (reactants.size() == 1 && products.size() == 1 && reactants.front().find(u"->") != std::u16string::npos) {
            qelError("Velorin:InvalidValueInNameValuePair",
                     Velorin::COSFactory::PropertyWithoutValue("addreaction", products.front()));
        }
        // The lists are moved out last, after the test above has finished reading them.
        return model.addReactionBySpeciesNames(std::move(reactants), std::move(products));
    });

    // The hand-written form accepts nearly anything, so it comes after every other.
    factory.flushMethodRegistration();
    // Ordinary forms go through addMethod and this one is handed over ready-made, so the flush
    // puts the earlier forms in place first. Without it, some could still be pending and land
    // behind this catch-all.
    factory.addMethodInfo(std::make_unique<Model_addreaction_MI>());
}

void addWholeModelMethods(ZBCOSFactory& factory) {
    // The five forms cover the combinations of a configuration set, doses and variants, and are
    // told apart by what is passed.
    factory.addMethod("verify", &Model::verifyModel);
    factory.addMethod("verify", &Model::verifyWithConfigSet);
    factory.addMethod("verify", &Model::verifyWithDosesOrVariants);
    factory.addMethod("verify", &Model::verifyWithConfigSetAndDosesOrVariants);
    factory.addMethod("verify", &Model::verifyWithConfigSetVariantsAndDoses);
    factory.addMethod("findUnusedComponents", &Model::findUnusedComponents);
    factory.addMethod("findUnusedComponents", &Model::findUnusedComponentsDoses);
    factory.addMethod("findUnusedComponents", &Model::findUnusedComponentsDosesAndVariants);
    // The forms differ in how many outputs they return, not in what they do with the model;
    // getstoichmatrix below follows the same pattern.
    factory.addMethod("getadjacencymatrix", &Model::getAdjacencyMatrixOneOutput);
    factory.addMethod("getadjacencymatrix", &Model::getAdjacencyMatrixTwoOutputs);
    factory.addMethod("getadjacencymatrix", &Model::getAdjacencyMatrixThreeOutputs);
    factory.addMethod("getstoichmatrix", &Model::getStoichMatrixOneOutput);
    factory.addMethod("getstoichmatrix", &Model::getStoichMatrixTwoOutputs);
    factory.addMethod("getstoichmatrix", &Model::getStoichMatrixThreeOutputs);
    factory.addMethod("findSpeciesAndParametersInCompileOrder", &Model::findSpeciesAndParametersInCompileOrder, hidden);
    factory.addMethod("getJpattern", &Model::getJpattern, hidden);
    factory.addMethod("getstates", &Model::getAllLoggableQuantities, hidden);
    factory.addMethod("reorder", &Model::reorderComponents);
    factory.addMethod("getODEUnitMultipliers", &Model::getODEUnitMultipliers);
}

// These methods are hidden, as are the diagram methods that follow: callers must know the names,
// and ordinary listings do not show them.
void addEditorMethods(ZBCOSFactory& factory) {
    factory.addMethod("sendInvalidRuleExpressionEvents", &Model::sendInvalidRuleExpressionEvents, hidden);
    factory.addMethod("sendInvalidReactionExpressionEvents", &Model::sendInvalidReactionExpressionEvents, hidden);
    factory.addMethod("sendInvalidEventExpressionEvents", &Model::sendInvalidEventExpressionEvents, hidden);
    factory.addMethod("sendInvalidObservableExpressionEvents", &Model::sendInvalidObservableExpressionEvents, hidden);
    factory.addMethod("getValidNameForComponent", &Model::getValidNameForComponent, hidden);
}

void addDiagramMethods(ZBCOSFactory& factory) {
    factory.addMethod("getDiagramSyntax", &Model::getDiagramSyntax, hidden);
    factory.addMethod("getDiagramEditor", &Model::getDiagramEditor, hidden);
    factory.addMethod("hasDiagramSyntax", &Model::hasDiagramSyntax, hidden);
    factory.addMethod("hasDiagramEditor", &Model::hasDiagramEditor, hidden);
    factory.addMethod("deleteDiagramEditor", &Model::deleteDiagramEditor, hidden);
    factory.addMethod("deleteDiagramSyntax", &Model::deleteDiagramSyntax, hidden);
    factory.addMethod("addEntitiesToMap", &Model::addEntitiesToMap, hidden);
    factory.addMethod("getEntitiesInMap", &Model::getEntitiesInMap, hidden);
    factory.addMethod("getAllEntitiesInMap", &Model::getAllEntitiesInMap, hidden);
    // The script name is deleteEntitiesInMap although the member is deleteEntities, so a search
    // for one will not find the other.
    factory.addMethod("deleteEntitiesInMap", &Model::deleteEntities, hidden);
}

class COSModel final : public ZBCOSClassInfo<Model> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ModelComponent>();
        addProperties(factory);

        // These three are bound to host functions by their full names instead of C++ members. A
        // renamed host function is therefore not noticed when this file is compiled.
        factory.addMethod("createZarnquell", "Velorin.function.Zarnquell.createZarnquell");
        factory.addMethod("export", "Velorin.export.Model.export");
        factory.addMethod("getequations", "Velorin.internal.Equations.genEquations");
        // Unlike most of the classes described alongside it, a model can be constructed by
        // scripts; initialize receives the arguments, and property pairs may follow.
        factory.addConstructor(&Model::initialize, nameValuePairs);

        addComponentMethods(factory);
        addSettingsMethods(factory);
        addReactionMethods(factory);
        addWholeModelMethods(factory);

        factory.addMethod("printSymbolTable", &Model::printSymbolTable, returnsNothing | hidden);
        // A free function serves as a method here: its first parameter takes the model on which
        // the script makes the call.
        factory.addMethod("getSymbolTable", &symbolTableStruct, hidden);
        // The same function also runs in afterLoad, so a change to it affects both copying and
        // loading. The second copy form is for a copy that goes to a root.
        factory.addCopyObj(&Model::initializeOnLoadAndCopy, sealed);
        factory.addCopyObj(&Model::initializeOnCopyToRoot, sealed);

        addEditorMethods(factory);
        // The hook is the one declared by the base ModelComponent, so the model shares its
        // deletion path with that class.
        factory.addDelete(&ModelComponent::preDeleteCallback, sealed);
        addDiagramMethods(factory);
    }

    // Initialization comes first, because the check has to see the model in its finished state.
    // Both run inside one transaction, and an exception from either leaves the function before the
    // commit, so a model that fails the check does not have its initialization committed.
    void afterLoad(Model& model) const override {
        auto edit = openTransaction(model);
        model.initializeOnLoadAndCopy();
        model.errorIfInconsistentOnLoad();
        edit->commit();
    }
};

}  // namespace

ClassInfoPtr makeCOSModel() { return std::make_unique<COSModel>(); }

}  // namespace qelcos
