/*
 * Registers five enumerations with the host, so that scripts can give their values as text. Each
 * goes through registerEnumeration, which creates a host type under the word from ValueTraits and
 * then adds the pairs of number and name to it.
 */
#include "binding/types/EnumerationTypes.h"

#include "core/ComponentType.h"
#include "reactions/RuleType.h"
#include "settings/ConfigurationSetCompileOptions.h"
#include "settings/ConfigurationSetSensitivityAnalysisOptions.h"
#include "settings/SolverEnum.h"

namespace qelcos {
namespace {

/// `noun` names a value in errors, as in "a rule type".
template <class Enum, class Names = std::initializer_list<std::pair<Enum, const char*>>>
void registerEnumeration(const Names& names, const char* noun = "") {
    // A reference, so that the names are added to the registered type itself and not to a copy.
    // Case is ignored when matching: "ODE15S" finds "ode15s".
    auto& type = kcos::TypedEnumStringType::createCaseInsensitiveInstance(ValueTraits<Enum>::word(), noun);
    for (const auto& [value, name] : names) type.addValue(static_cast<std::uint32_t>(value), name);
}

}  // namespace

void registerEnumerationTypes() {
    using configset_ns::Normalization;
    using prop_defs::DefaultSpeciesDimension;
    using prop_defs::RuleType;
    using simobj::SolverEnum;

    // An enumerator left out of its list gets no name here, so extend the list along with the
    // enumeration.
    registerEnumeration<SolverEnum>(
        {
            {SolverEnum::Ssa, "ssa"},
            {SolverEnum::ExplicitTau, "expltau"},
            {SolverEnum::ImplicitTau, "impltau"},
            {SolverEnum::Ode45, "ode45"},
            {SolverEnum::Ode15s, "ode15s"},
            {SolverEnum::Ode23t, "ode23t"},
            {SolverEnum::Sundials, "sundials"},
        },
        "a solver type");
    registerEnumeration<DefaultSpeciesDimension>(
        {
            {DefaultSpeciesDimension::Substance, "substance"},
            {DefaultSpeciesDimension::Concentration, "concentration"},
        },
        "a species dimension");
    registerEnumeration<Normalization>(
        {
            {Normalization::None, "None"},
            {Normalization::Half, "Half"},
            {Normalization::Full, "Full"},
        },
        "a normalization");
    registerEnumeration<RuleType>(
        {
            {RuleType::Algebraic, "algebraic"},
            {RuleType::InitialAssignment, "initialAssignment"},
            {RuleType::RepeatedAssignment, "repeatedAssignment"},
            {RuleType::Rate, "rate"},
            {RuleType::Assignment, "assignment"},
        },
        "a rule type");
    // The list type is deduced from getTypeWords; the braced lists above cannot be deduced and use
    // the default. The noun stays empty.
    registerEnumeration<bcomptype>(getTypeWords());
}

}  // namespace qelcos
