#pragma once

#include "binding/methods/BoundFunction.h"
#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// A method of one object. The call, its trailing pairs included, is one transaction on that object.
class ZBMemberMethod final : public ZBMethodInfo {
public:
    ZBMemberMethod(const std::string& className, const std::string& name, const BoundFunction& function,
                   ZBCOSOptions options);

    void invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const override;

private:
    BoundFunction::Body function_;
    bool hasResult_;
    /// Whether the result is an object or nothing.
    bool givesPointer_;
    std::u16string description_;
};

}  // namespace qelcos
