/*
 * Checks kinetic laws from their definitions to their effect on a reaction in a model. The first
 * test compares the built-in definitions with their own expressions. The others build a small
 * model through session calls, reach the native objects behind the arrays to inspect them, and
 * delete the model at the end.
 */
#include "reactions/BuiltinKineticLaws.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "support/Session.h"

namespace {

using namespace session;

TEST(BuiltinKineticLaws, DeclareExactlyTheNamesOfTheirExpressions) {
    const auto laws = qelcos::getBuiltinKineticLawDefinitions();
    ASSERT_EQ(laws.size(), 11U);
    for (const auto& law : laws) {
        // Laws of another kind are left out of the comparison, but they count among the eleven.
        if (law->getDefinition()->kind != qelcos::KineticLawKind::General) continue;
        std::set<std::u16string> declared(law->getParameterVariables().begin(), law->getParameterVariables().end());
        declared.insert(law->getSpeciesVariables().begin(), law->getSpeciesVariables().end());
        // The sets must be equal, so a name used but not declared fails just like one declared but
        // not used.
        EXPECT_TRUE(law->getParsedExpression() == declared) << fl::i18n::to_string(law->getName());
    }
}

TEST(KineticLaw, TakesItsParametersOutOfTheModelWhenItIsDropped) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray shared = call("addparameter", model, "k");
    const kxArray reaction = call("addreaction", model, "A -> B", "ReactionRate", "k*A");
    // This second k belongs to the law and hides the k of the model in the reaction rate for as
    // long as the law is there.
    call("addparameter", call("addkineticlaw", reaction, "Unknown"), "k");
    auto& dropping = native<qelcos::Reaction>(reaction);

    dropping.setKineticLaw(nullptr);

    EXPECT_EQ(dropping.getSymbolTable()->findReactionParameterByPQN(u"Reaction_1.k"), nullptr);
    // With the inner k gone, the k in "k*A" has to refer to the parameter of the model again.
    EXPECT_TRUE(dropping.isComponentUsedInReactionRate(&native<qelcos::ModelComponent>(shared)));
    call("delete", model);
}

TEST(KineticLaw, DecidesTheKineticLawTypeOfItsReaction) {
    using qelcos::KineticLawType;
    const kxArray model = call("Velorin.Model", "m");
    const std::pair<const char*, KineticLawType> cases[] = {
        {"MassAction", KineticLawType::MassAction},
        {"Unknown", KineticLawType::Other},
        {"Henri-Michaelis-Menten", KineticLawType::Other},
    };
    for (const auto& [law, type] : cases) {
        const kxArray reaction = call("addreaction", model, "A -> B");
        // A reaction without a law reports None, so the type checked next comes from the law just
        // added.
        EXPECT_EQ(native<qelcos::Reaction>(reaction).getKineticLawType(), KineticLawType::None);
        call("addkineticlaw", reaction, law);
        EXPECT_EQ(native<qelcos::Reaction>(reaction).getKineticLawType(), type) << law;
    }
    call("delete", model);
}

TEST(KineticLaw, GivesTheParametersOfItsVariablesWithOrWithoutTheUnresolved) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray k = call("addparameter", model, "k");
    const kxArray law = call("addkineticlaw", call("addreaction", model, "A -> B"), "Henri-Michaelis-Menten");
    const auto& binding = native<qelcos::KineticLaw>(law);
    using Components = std::vector<qelcos::ModelComponent*>;
    qelcos::ModelComponent* const parameter = &native<qelcos::ModelComponent>(k);
    const Components justK{parameter};

    set(law, "ParameterVariableNames", cell("k", "missing"));
    // Names go to the variables by position. No parameter is called missing, so the second
    // variable gives a null entry.
    EXPECT_EQ(binding.getParameterObjects(), (Components{parameter, nullptr}));
    // The result follows the order asked for: Km is unresolved and gives null, Vm gives k, and
    // nope is no variable of this law and gets no entry.
    EXPECT_EQ(binding.getParameterObjectsByNames({u"Km", u"Vm", u"nope"}), (Components{nullptr, parameter}));
    EXPECT_EQ(binding.getValidParameterObjects(), justK);

    // A variable whose name is not set has no entry.
    set(law, "ParameterVariableNames", cell("k", ""));
    // The list is now shorter than the list of variables, so an index into one cannot be used for
    // the other.
    EXPECT_EQ(binding.getParameterObjects(), justK);
    call("delete", model);
}

}  // namespace
