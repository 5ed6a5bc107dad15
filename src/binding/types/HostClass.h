/*
 * Maps native classes to their host names and tags at compile time. The table is a variable
 * template: the primary has an empty name, and a specialisation for each bound class fills it in.
 * BoundClass tests that name, so adding an entry is what makes a class acceptable to templates
 * constrained by it.
 */
#pragma once

#include <string_view>
#include <type_traits>

class CModelBase;

namespace qelcos {

/// What the host calls a native class. Its type words, data types and conversions all follow from this.
struct HostClass {
    /// With the package: "Velorin.Model".
    std::string_view name;

    /// The type of its objects in a word; empty for an abstract class, which has none.
    std::string_view tag;

    // The tag decides, not the name: AbstractKineticLaw has a tag and so does not count as
    // abstract.
    constexpr bool isAbstract() const { return tag.empty(); }
    // In "Velorin.Model" the last dot is at 7, so the short name starts at 8: "Model". With no
    // dot, npos + 1 wraps to 0 and the whole name is returned.
    constexpr std::string_view getShortName() const { return name.substr(name.rfind('.') + 1); }
};

template <class T>
inline constexpr HostClass kHostClass{};

// Const is stripped first, so const Model is bound as Model is. The entry must be visible before
// the first test of a class, or the empty primary would be used.
template <class T>
concept BoundClass = !kHostClass<std::remove_const_t<T>>.name.empty();

// A reference to the one entry, shared by T and const T.
template <BoundClass T>
inline constexpr const HostClass& kHostClassOf = kHostClass<std::remove_const_t<T>>;

// Written out by hand because the class lies in the global namespace; the macro would declare a
// different one inside qelcos.
template <>
inline constexpr HostClass kHostClass<CModelBase>{"Velorin.internal.Code.CompiledModel", "CompiledModel"};

// Declares the class as well, so the table needs none of the native headers. The name must be a
// string literal, since it is joined to "Velorin." by the preprocessor's neighbour rule for
// literals.
#define VELORIN_HOST_CLASS(Native, name, tag)       \
    class Native;                                   \
    template <>                                     \
    inline constexpr HostClass kHostClass<Native> { \
        "Velorin." name, tag                        \
    }

VELORIN_HOST_CLASS(ZBCOSAPI, "Object", "");
VELORIN_HOST_CLASS(Placeholder, "Placeholder", "Placeholder");
VELORIN_HOST_CLASS(ModelComponent, "ModelComponent", "");
VELORIN_HOST_CLASS(QuantityComponent, "QuantityComponent", "");
VELORIN_HOST_CLASS(ConfigurationSet, "Configset", "configset");
VELORIN_HOST_CLASS(ConfigurationSetCompileOptions, "CompileOptions", "compileoptions");
VELORIN_HOST_CLASS(ConfigurationSetRuntimeOptions, "RuntimeOptions", "runtimeoptions");
VELORIN_HOST_CLASS(ConfigurationSetSolverOptions, "SolverOptions", "");
VELORIN_HOST_CLASS(ConfigurationSetStochasticSolverOptions, "StochasticSolverOptions", "");
VELORIN_HOST_CLASS(ConfigurationSetSSASolverOptions, "SSASolverOptions", "ssasolver");
VELORIN_HOST_CLASS(ConfigurationSetExplTauSolverOptions, "ExplicitTauSolverOptions", "etlsolver");
VELORIN_HOST_CLASS(ConfigurationSetImplTauSolverOptions, "ImplicitTauSolverOptions", "itlsolver");
VELORIN_HOST_CLASS(ConfigurationSetODESolverOptions, "ODESolverOptions", "odesolver");
VELORIN_HOST_CLASS(ConfigurationSetSensitivityAnalysisOptions, "SensitivityAnalysisOptions",
                   "sensitivityanalysisoptions");
VELORIN_HOST_CLASS(Dose, "Dose", "");
VELORIN_HOST_CLASS(RepeatDose, "RepeatDose", "repeatdose");
VELORIN_HOST_CLASS(ScheduleDose, "ScheduleDose", "scheduledose");
VELORIN_HOST_CLASS(Variant, "Variant", "variant");
VELORIN_HOST_CLASS(Root, "Root", "qelroot");
VELORIN_HOST_CLASS(Model, "Model", "qelmodel");
// The names of Parameter, Species and Compartment also decide which objects readQuantities accepts
// as states to log.
VELORIN_HOST_CLASS(Parameter, "Parameter", "parameter");
VELORIN_HOST_CLASS(Species, "Species", "species");
VELORIN_HOST_CLASS(Compartment, "Compartment", "compartment");
VELORIN_HOST_CLASS(ExpressionBasedComponent, "ExpressionBasedComponent", "");
VELORIN_HOST_CLASS(Event, "Event", "event");
VELORIN_HOST_CLASS(Rule, "Rule", "rule");
VELORIN_HOST_CLASS(AbstractKineticLaw, "AbstractKineticLaw", "abstract_kinetic_law");
VELORIN_HOST_CLASS(KineticLaw, "KineticLaw", "kineticlaw");
VELORIN_HOST_CLASS(Reaction, "Reaction", "reaction");
VELORIN_HOST_CLASS(Observable, "Observable", "observable");
VELORIN_HOST_CLASS(Library, "Library", "Library");
// The native and host names may differ: UnitWrapper appears to scripts as "Velorin.Unit".
VELORIN_HOST_CLASS(UnitWrapper, "Unit", "unit");
VELORIN_HOST_CLASS(UnitPrefixWrapper, "UnitPrefix", "unitprefix");
VELORIN_HOST_CLASS(TransactionWrapper, "Transaction", "Transaction");

}  // namespace qelcos
