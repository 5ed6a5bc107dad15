#pragma once

#include <functional>
#include <vector>

#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// A method that works on host arrays as they are, usually by handing them to host code. It looks no object
/// up and opens no transaction. Every word of its signature is "any", "X", "X scalar" or "X vector".
class ZBForwardingMethod final : public ZBMethodInfo {
public:
    /// Gets the number of outputs that the caller asked for, and every input, the object array first.
    using Target =
        std::function<std::vector<kxArray>(kcos::COSClient client, int nlhs, std::span<const kxArray> inputs)>;

    ZBForwardingMethod(std::string name, kcos::COSMethodSignature signature, Target target, ZBCOSOptions options);

    void invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const override;

private:
    Target target_;
};

/// Calls a method of another class, without dispatch, for at least `leastOutputs` outputs.
ZBForwardingMethod::Target forwardToClass(std::string className, std::string method, int leastOutputs = 1);

}  // namespace qelcos
