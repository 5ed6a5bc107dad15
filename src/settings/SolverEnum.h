#pragma once

#include <cstdint>

namespace simobj {

/// The first three solvers are stochastic, the others deterministic.
enum class SolverEnum : std::uint32_t { Ssa, ExplicitTau, ImplicitTau, Ode45, Ode15s, Ode23t, Sundials };

}  // namespace simobj
