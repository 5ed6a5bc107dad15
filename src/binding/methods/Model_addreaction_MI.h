#pragma once

#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// "addreaction" with one reaction text, or with reactant names and product names, followed by properties
/// for the new reaction. The types alone cannot tell these two forms apart.
class Model_addreaction_MI final : public ZBMethodInfo {
public:
    Model_addreaction_MI();

    void invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const override;
};

}  // namespace qelcos
