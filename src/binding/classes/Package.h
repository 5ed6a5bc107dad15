#pragma once

namespace qelcos {

/// Gives the host the package "Velorin": its data types, its classes and its functions. A deployed
/// application gets only the base classes, the simulation settings, doses and variants.
void registerVelorinPackage(bool deployed);

/// The data types alone, which the library's exit withdraws.
void registerDataTypes();

}  // namespace qelcos
