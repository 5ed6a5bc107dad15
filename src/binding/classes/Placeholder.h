#pragma once

#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

/// The empty object that stands in a mixed array where there is no real element.
class Placeholder final : public ZBCOSAPI {
public:
    const char* getType() const override { return "Placeholder"; }
};

}  // namespace qelcos
