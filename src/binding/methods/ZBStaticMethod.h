#pragma once

#include "binding/methods/BoundFunction.h"
#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// A static method or a package function. It opens no transaction.
class ZBStaticMethod final : public ZBMethodInfo {
public:
    ZBStaticMethod(const std::string& name, const BoundFunction& function, ZBCOSOptions options);

    void invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const override;

private:
    BoundFunction::Body function_;
};

}  // namespace qelcos
