#pragma once

#include "binding/methods/BoundFunction.h"
#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// "copyobj": copies an array element by element and runs the initializer, if there is one, on each copy. A
/// first argument is the new parent, on which each copy is then one transaction. A failure keeps the earlier copies.
class ZBCOSDeepCopy final : public ZBMethodInfo {
public:
    ZBCOSDeepCopy(std::string className, const BoundFunction& initializer, ZBCOSOptions options);

    void invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const override;

private:
    void initialize(ZBCOSAPI& copy, const ZBCOSAPI& source, Inputs arguments) const;

    std::string className_;
    BoundFunction::Body initializer_;
};

}  // namespace qelcos
