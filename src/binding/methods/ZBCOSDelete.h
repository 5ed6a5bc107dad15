#pragma once

#include "binding/methods/BoundFunction.h"
#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// "delete": destroys each element that agrees to it, in a transaction of its own, after a hook that may
/// refuse by raising. A failure leaves the earlier elements deleted.
class ZBCOSDelete final : public ZBMethodInfo {
public:
    ZBCOSDelete(const std::string& className, const BoundFunction& preDelete, ZBCOSOptions options);

    void invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const override;

private:
    BoundFunction::Body preDelete_;
};

}  // namespace qelcos
