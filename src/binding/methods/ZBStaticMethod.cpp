/*
 * Runs a bound function that has no object: null is passed in its place, and every input is an
 * argument.
 */
#include "binding/methods/ZBStaticMethod.h"

namespace qelcos {

// `Static` is merged from the right, so it wins over `options`.
ZBStaticMethod::ZBStaticMethod(const std::string& name, const BoundFunction& function, ZBCOSOptions options)
    : ZBMethodInfo(name, {function.argumentWords, function.resultWords},
                   options | ZBCOSOptions(ZBCOSAttribute::Static, true)),
      function_(function.call) {}

void ZBStaticMethod::invoke(kcos::COSClient /*client*/, int& nlhs, Outputs outputs, Inputs inputs) const {
    checkInputCount(inputs);
    function_(nullptr, inputs, claimOutputs(nlhs, outputs));
}

}  // namespace qelcos
