/*
 * Builds the built-in rate laws from a table of rows. Each row gives a name, an expression, its
 * variables with their meanings and a summary. The names and the expression go into a new law
 * through its setters, while the meanings and the summary are turned into HTML notes. The caller
 * owns the resulting laws, which keep the order of the rows.
 */
#include "reactions/BuiltinKineticLaws.h"

namespace qelcos {
namespace {

// Both pointers refer to string literals, which live as long as the program, so rows can be copied
// freely and own no text.
struct Variable {
    const char16_t* name;
    const char16_t* meaning;
};

struct BuiltinLaw {
    const char16_t* name;
    const char16_t* expression;
    std::vector<Variable> parameters;
    std::vector<Variable> species;
    const char16_t* summary;

    /// Where the textbook derives it; null for the two laws that have no formula.
    const char16_t* chapter = nullptr;
};

std::vector<BuiltinLaw> builtinLaws() {
    // A meaning that several rows share is named once here. A name whose meaning depends on the
    // law is spelled out in its row: Kp is a dissociation constant in the reversible law but a
    // product of such constants in the Hill law.
    const Variable vm{u"Vm", u"maximum velocity"};
    const Variable vmf{u"Vmf", u"maximum velocity of the forward reaction"};
    const Variable km{u"Km", u"Michaelis constant"};
    // With Vm 12 and A, B, Kma and Kmb all 2, the ping-pong law gives 12/(1 + 1 + 1) = 4. The
    // ordered law adds the term Ksa*Kmb/(A*B), which is 1 for Ksa 2, and gives 12/4 = 3.
    const Variable kma{u"Kma", u"Michaelis constant of A"};
    const Variable kmb{u"Kmb", u"Michaelis constant of B"};
    const Variable ks{u"Ks", u"dissociation constant of the enzyme-substrate complex"};
    const Variable ki{u"Ki", u"dissociation constant of the enzyme-inhibitor complex"};
    const Variable substrate{u"S", u"concentration of the substrate"};
    const Variable inhibitor{u"I", u"concentration of the inhibitor"};
    const Variable first{u"A", u"concentration of the substrate that binds first"};
    const Variable second{u"B", u"concentration of the substrate that binds second"};
    // These complete the words "the chapter on" in the notes, so they start in lower case and
    // carry no full stop.
    const char16_t* unireactant = u"unireactant enzymes";
    const char16_t* multireactant = u"the steady-state kinetics of multireactant enzymes";
    const char16_t* inhibition = u"simple inhibition systems";

    // clang-format off
    return {
        {u"Unknown", u"Unknown", {}, {},
         u"Use this law to write the rate equation yourself. It also lets you scope a parameter to the kinetic law. "
         u"A model imported from the standard exchange format of systems biology gets this law wherever a kinetic "
         u"law holds a parameter, and the parameter is scoped to it."},
        {u"MassAction", u"MassAction", {{u"Kf", u"rate constant"}}, {{u"Reactants", u"the reaction's own species"}},
         u"The rate of mass action depends on the number of reactants, which is why Expression only reads "
         u"MassAction. The documentation of the Expression property defines the rate."},
        {u"Henri-Michaelis-Menten", u"Vm*S/(Km + S)", {vm, km}, {substrate},
         u"An enzyme turns over one substrate irreversibly.", unireactant},
        {u"Henri-Michaelis-Menten-Reversible", u"(Vmf*S/Ks - Vmr*P/Kp)/(1 + S/Ks + P/Kp)",
         {vmf, ks, {u"Vmr", u"maximum velocity of the reverse reaction"},
          {u"Kp", u"dissociation constant of the enzyme-product complex"}},
         {substrate, {u"P", u"concentration of the product"}},
         u"Assumes two central complexes, in the sequence E + S, ES, EP, E + P. With one central complex, the "
         u"Michaelis constants Kms and Kmp take the places of Ks and Kp.", unireactant},
        {u"Hill-Kinetics", u"Vm*S^n/(Kp + S^n)",
         {vm, {u"n", u"number of binding sites on one molecule of the enzyme"},
          {u"Kp", u"product of the dissociation constants of the sites"}}, {substrate},
         u"Cooperative binding: the rate is Vm times S to the n, over a constant plus S to the n.",
         u"multisite and allosteric enzymes"},
        {u"Iso-Uni-Uni", u"Vmf*(S - P/Keq)/(Kms*(1 + P/Kmp) + S*(1 + P/Kiip))",
         {vmf, {u"Keq", u"equilibrium constant"}, {u"Kms", u"Michaelis constant of the substrate"},
          {u"Kmp", u"Michaelis constant of the product"}, {u"Kiip", u"isoinhibition constant of the product"}},
         {{u"S", u"concentration of the transported substrate"}, {u"P", u"concentration of the transported product"}},
         u"Serves membrane transport systems, whose carrier must change back before it binds again.", multireactant},
        {u"Ordered-Bi-Bi", u"Vm/((Ksa*Kmb/(A*B)) + (Kma/A) + (Kmb/B) + 1)",
         {vm, {u"Ksa", u"dissociation constant of the complex of the enzyme and A"}, kmb, kma}, {first, second},
         u"Two substrates bind in a fixed order before either product leaves.", multireactant},
        {u"Ping-Pong-Bi-Bi", u"Vm/((Kma/A) + (Kmb/B) + 1)", {vm, kma, kmb}, {first, second},
         u"The first product leaves before the second substrate binds.", multireactant},
        {u"Competitive-Inhibition", u"Vm*S/(Km*(1 + I/Ki) + S)", {vm, km, ki}, {substrate, inhibitor},
         u"The inhibitor binds the free enzyme only. Assumes a steady state.", inhibition},
        {u"NonCompetitive-Inhibition", u"Vm*S/((Ks + S)*(1 + I/Ki))", {vm, ks, ki}, {substrate, inhibitor},
         u"The inhibitor binds the enzyme with or without its substrate. Assumes rapid equilibrium.", inhibition},
        {u"UnCompetitive-Inhibition", u"Vm*S/(Km + S*(1 + I/Ki))", {vm, km, ki}, {substrate, inhibitor},
         u"The inhibitor binds the enzyme-substrate complex only. Assumes a steady state.", inhibition},
    };
    // clang-format on
}

std::vector<std::u16string> namesOf(const std::vector<Variable>& variables) {
    std::vector<std::u16string> names;
    names.reserve(variables.size());
    for (const Variable& variable : variables) names.emplace_back(variable.name);
    return names;
}

/// An HTML fragment.
std::u16string notesOf(const BuiltinLaw& law) {
    // Texts are inserted without escaping, so a summary or meaning that needs a literal < or & has
    // to spell it as an HTML entity.
    std::u16string notes = u"<p>";
    notes.append(law.summary).append(u"</p>");
    // A null chapter drops the list of variables as well as the references, so the notes of
    // MassAction do not list Kf and Reactants.
    if (!law.chapter) return notes;

    notes += u"<p>";
    for (const auto* variables : {&law.parameters, &law.species}) {
        for (const Variable& variable : *variables) {
            notes.append(u"<b>").append(variable.name).append(u"</b>: ").append(variable.meaning).append(u"<br>");
        }
    }
    return notes + u"</p><p><b>Reference</b><br>I. H. Segel, <i>Enzyme Kinetics</i>, the chapter on " + law.chapter +
           u".</p><p><b>See also</b><br>A. Cornish-Bowden, <i>Fundamentals of Enzyme Kinetics</i>.</p>";
}

}  // namespace

std::vector<std::unique_ptr<AbstractKineticLaw>> getBuiltinKineticLawDefinitions() {
    std::vector<std::unique_ptr<AbstractKineticLaw>> laws;
    for (const BuiltinLaw& row : builtinLaws()) {
        // The reference is to the law on the heap, not to the vector's element, so it stays valid
        // when the vector grows.
        AbstractKineticLaw& law = *laws.emplace_back(std::make_unique<AbstractKineticLaw>());
        law.setNameInternal(row.name);
        // The setters pass their check because nothing else holds the new definition yet. Once a
        // binding shares it, they raise.
        law.setExpression(row.expression);
        law.setParameterVariables(namesOf(row.parameters));
        law.setSpeciesVariables(namesOf(row.species));
        law.setNotes(notesOf(row));
    }
    return laws;
}

}  // namespace qelcos
