#pragma once

#include <memory>
#include <vector>

#include "reactions/AbstractKineticLaw.h"

namespace qelcos {

/// The laws that the built-in library lists, in its order. They are new, free and not yet marked built-in.
std::vector<std::unique_ptr<AbstractKineticLaw>> getBuiltinKineticLawDefinitions();

}  // namespace qelcos
