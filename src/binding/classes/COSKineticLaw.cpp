/*
 * Exposes a KineticLaw to scripts: the law's name and expression, its own parameters, and the
 * names that stand for the law's parameter and species variables. Properties with setters that the
 * law must duplicate in its own way are followed by a cloner. Scripts may work with the variable
 * names as whole lists or one at a time through setparameter and setspecies. A loaded law is
 * checked for consistency once the host is done with it.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"

namespace qelcos {
namespace {

class COSKineticLaw final : public ZBCOSClassInfo<KineticLaw> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ModelComponent>();

        // Without a setter the expression is read-only for scripts.
        factory.addProperty("Expression", &KineticLaw::getExpression);
        // Loading gives a law its saved definition before its name, and copying takes the source's definition.
        factory.addProperty("SavedDefinition", &KineticLaw::getSavedDefinition, &KineticLaw::setSavedDefinition,
                            hidden | privateSet | notCopied | notUndoable);
        factory.addProperty("KineticLawName", &KineticLaw::getKineticLawName, &KineticLaw::setKineticLawName,
                            notUndoable | noAbortSet);
        factory.addCloner(&KineticLaw::cloneKineticLawName);
        // ParameterVariables and ParameterVariableNames are separate lists: the first comes from
        // the AKL getter and cannot be assigned, the second is the law's own and can.
        // SpeciesVariables and SpeciesVariableNames repeat the pattern.
        factory.addProperty("ParameterVariables", &KineticLaw::getAKLParameterVariableNames, noAbortSet);
        factory.addProperty("ParameterVariableNames", &KineticLaw::getParameterVariableNames,
                            &KineticLaw::setParameterVariableNames, notUndoable | observable);
        factory.addCloner(&KineticLaw::cloneParameterVariableNames);
        factory.addProperty("SpeciesVariables", &KineticLaw::getAKLSpeciesVariableNames, noAbortSet);
        factory.addProperty("SpeciesVariableNames", &KineticLaw::getSpeciesVariableNames,
                            &KineticLaw::setSpeciesVariableNames, notUndoable | observable);
        factory.addCloner(&KineticLaw::cloneSpeciesVariableNames);
        // These are the parameter objects that the law owns as children, as opposed to the
        // variable names above, which are just names.
        factory.addProperty("Parameters", &KineticLaw::getParameters, &KineticLaw::setParameters, childList);

        factory.addConstructor(privateAccess);
        factory.addMethod("addparameter", &KineticLaw::addParameterName, nameValuePairs);
        factory.addMethod("addparameter", &KineticLaw::addParameterNameValue, nameValuePairs);
        factory.addMethod("setparameter", &KineticLaw::setParameterVariableName);
        // Called without names it covers the whole list; the second form restricts the result to
        // the names given.
        factory.addMethod("getparameters", &KineticLaw::getValidParameterObjects);
        factory.addMethod("getparameters", &KineticLaw::getValidParameterObjectsByNames);
        factory.addMethod("setspecies", &KineticLaw::setSpeciesVariableName);
        factory.addMethod("getspecies", &KineticLaw::getSpeciesObjects);
        factory.addMethod("getspecies", &KineticLaw::getSpeciesObjectsByNames);
        factory.addMethod("reorder", &KineticLaw::reorderParameters);
        factory.addMethod("getMassActionRateExpressionTerms", &KineticLaw::getMassActionRateExpressionTerms, hidden);
        factory.addCopyObj(&KineticLaw::initializeOnCopy);
    }

    void afterLoad(KineticLaw& law) const override { law.errorIfInconsistentOnLoad(); }
};

}  // namespace

ClassInfoPtr makeCOSKineticLaw() { return std::make_unique<COSKineticLaw>(); }

}  // namespace qelcos
