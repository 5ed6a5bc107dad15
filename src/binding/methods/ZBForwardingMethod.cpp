/*
 * Passes a call on as plain host arrays: inputs are unpacked, the target runs, and its results are
 * packed into the output slots. `forwardToClass` builds a target that calls a named method of
 * another class inside a savepoint.
 */
#include "binding/methods/ZBForwardingMethod.h"

#include <algorithm>

#include "binding/types/ValueTraits.h"
#include "host/COSClass.h"
#include "host/ObjectSystem.h"
#include "toolbox/Transaction.h"

namespace qelcos {

ZBForwardingMethod::ZBForwardingMethod(std::string name, kcos::COSMethodSignature signature, Target target,
                                       ZBCOSOptions options)
    : ZBMethodInfo(std::move(name), std::move(signature), options), target_(std::move(target)) {}

void ZBForwardingMethod::invoke(kcos::COSClient client, int& nlhs, Outputs outputs, Inputs inputs) const {
    checkInputCount(inputs);
    std::vector<kxArray> arrays;
    collectInputArrays(inputs, arrays);
    // Runs before `claimOutputs` raises `nlhs`, so the target still sees a request for 0 outputs.
    std::vector<kxArray> results = target_(client, nlhs, arrays);

    // A target may return fewer arrays than there are slots: with `nlhs` 0, one declared output
    // and no results, one slot is claimed but `nlhs` ends at 0.
    const std::size_t count = std::min(claimOutputs(nlhs, outputs).size(), results.size());
    for (std::size_t i = 0; i < count; ++i) outputs[i] = ArrayTraits::toValue(std::move(results[i]));
    nlhs = static_cast<int>(count);
}

ZBForwardingMethod::Target forwardToClass(std::string className, std::string method, int leastOutputs) {
    return [className = std::move(className), method = std::move(method), leastOutputs](
               kcos::COSClient client, int nlhs, std::span<const kxArray> inputs) {
        // Scripts may catch a refusal and go on, so each call that they make takes back its own.
        const TransactionFramework::Savepoint savepoint;
        return omCallMethod(kcos::COSClass::getClass(className), method, std::max(nlhs, leastOutputs), inputs, client);
    };
}

}  // namespace qelcos
