#pragma once

#include "binding/methods/BoundFunction.h"
#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// Prepares the object that the host has just made: runs the initializer, if there is one, and applies the
/// trailing pairs. With an initializer the two are one transaction.
class ZBConstructor final : public ZBMethodInfo {
public:
    ZBConstructor(const std::string& className, const std::string& name, const BoundFunction& initializer,
                  ZBCOSOptions options);

    void invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const override;

private:
    BoundFunction::Body initializer_;
    std::u16string description_;
};

}  // namespace qelcos
