#pragma once

namespace qelcos::prop_defs {

/// `Assignment` is the old name of `InitialAssignment`: it is accepted and never stored.
enum class RuleType { Algebraic, InitialAssignment, RepeatedAssignment, Rate, Assignment };

}  // namespace qelcos::prop_defs
