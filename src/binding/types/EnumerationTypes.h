/*
 * Gives five enumerations the words under which they cross to the host as integers.
 */
#pragma once

#include "binding/types/ValueTraits.h"

namespace simobj {
// Declared with its underlying type, the enumeration is complete enough to convert without its
// full header. The definition must name the same type.
enum class SolverEnum : std::uint32_t;
}
namespace configset_ns {
enum class Normalization : std::uint32_t;
}
namespace qel {
enum class bcomptype : std::uint32_t;
}

namespace qelcos {

namespace prop_defs {
enum class DefaultSpeciesDimension : std::uint32_t;
// With no type named, this one is based on int, unlike the others here.
enum class RuleType;
}  // namespace prop_defs

// A specialisation must be seen before ValueTraits is first used for its enumeration, so include
// this header wherever one crosses.
template <>
struct ValueTraits<simobj::SolverEnum> : IntegerTraits<simobj::SolverEnum> {
    static std::string word() { return "VelorinSolverType"; }
};

template <>
struct ValueTraits<prop_defs::DefaultSpeciesDimension> : IntegerTraits<prop_defs::DefaultSpeciesDimension> {
    static std::string word() { return "VelorinDefaultSpeciesDimensionEnumType"; }
};

template <>
struct ValueTraits<configset_ns::Normalization> : IntegerTraits<configset_ns::Normalization> {
    static std::string word() { return "VelorinSANormalizationType"; }
};

template <>
struct ValueTraits<prop_defs::RuleType> : IntegerTraits<prop_defs::RuleType> {
    static std::string word() { return "VelorinRuleType"; }
};

template <>
struct ValueTraits<qel::bcomptype> : IntegerTraits<qel::bcomptype> {
    static std::string word() { return "VelorinComponentType"; }
};

/// Gives the host the names by which scripts know the values of these enumerations.
void registerEnumerationTypes();

}  // namespace qelcos
