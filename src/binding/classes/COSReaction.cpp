/*
 * Describes Reaction to the host: its equation, its rate, the species on both sides and the
 * kinetic law. The equation text and the stoichiometry overlap, so the class info names
 * Stoichiometry as a carried property besides the text. Equation and rate have their own functions
 * for filling and cloning, and stoichiometry has a cloner. Scripts edit the two sides through
 * overloaded add and remove methods, and cannot construct a reaction directly.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Model.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"

namespace qelcos {
namespace {

class COSReaction final : public ZBCOSClassInfo<Reaction> {
    /// The text of the equation has only six digits of each coefficient.
    std::vector<std::string> getCarriedProperties() const override { return {"Stoichiometry"}; }

    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ExpressionBasedComponent>();

        factory.addProperty("Reaction", &Reaction::getReactionString, &Reaction::setReactionString,
                            notUndoable | observable);
        // Two functions are given because loading starts from a text, while cloning can read the
        // source reaction itself.
        factory.addFillPaths(&Reaction::fillReactionString, &Reaction::cloneReactionString);
        factory.addProperty("Reversible", &Reaction::getReversible, &Reaction::setReversible,
                            notUndoable | observable | transient | dependent);
        factory.addProperty("Reactants", &Reaction::getReactantObjects);
        factory.addProperty("Products", &Reaction::getProductObjects);
        // The property is transient and dependent, yet its digits matter: a coefficient of
        // 0.12345678 is only 0.123457 in the equation text. That is why it is also listed in
        // getCarriedProperties and has a cloner; the three belong together.
        factory.addProperty("Stoichiometry", &Reaction::getStoichiometry, &Reaction::setStoichiometry,
                            transient | dependent);
        factory.addCloner(&Reaction::cloneStoichiometry);
        factory.addProperty("ReactionRate", &Reaction::getReactionRate, &Reaction::setReactionRate,
                            notUndoable | observable | noAbortSet);
        factory.addFillPaths(&Reaction::fillReactionRate, &Reaction::cloneReactionRate);
        // Scripts can read the law but not assign it, since the setter is private; addkineticlaw
        // is the public method for it.
        factory.addProperty("KineticLaw", &Reaction::getKineticLaw, &Reaction::setKineticLaw,
                            observable | containsObjects | privateSet);

        factory.addConstructor(privateAccess);
        factory.addMethod("addkineticlaw", &Reaction::addKineticLawAKLName, nameValuePairs);
        // A species is given by name or by object, with or without stoichiometry, which makes four
        // overloads for each side. Removal needs no coefficient, so it has two.
        factory.addMethod("addreactant", &Reaction::addReactantByName);
        factory.addMethod("addreactant", &Reaction::addReactantByObject);
        factory.addMethod("addreactant", &Reaction::addReactantByNameWithStoichiometry);
        factory.addMethod("addreactant", &Reaction::addReactantByObjectWithStoichiometry);
        factory.addMethod("addproduct", &Reaction::addProductByName);
        factory.addMethod("addproduct", &Reaction::addProductByObject);
        factory.addMethod("addproduct", &Reaction::addProductByNameWithStoichiometry);
        factory.addMethod("addproduct", &Reaction::addProductByObjectWithStoichiometry);
        factory.addMethod("rmreactant", &Reaction::removeReactantByName);
        factory.addMethod("rmreactant", &Reaction::removeReactantByObject);
        factory.addMethod("rmproduct", &Reaction::removeProductByName);
        factory.addMethod("rmproduct", &Reaction::removeProductByObject);
        factory.addMethod("parserate", &Reaction::parseRate, hidden);
        factory.addMethod("copyobj", &Reaction::copyIntoModel);
    }
};

}  // namespace

ClassInfoPtr makeCOSReaction() { return std::make_unique<COSReaction>(); }

}  // namespace qelcos
