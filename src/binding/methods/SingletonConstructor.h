#pragma once

#include "binding/methods/ZBMethodInfo.h"

namespace qelcos {

/// The closed constructor of a class with one object. The host hands out that object instead of a new
/// one, so a call has nothing to do and leaves the outputs as they are.
class SingletonConstructor final : public ZBMethodInfo {
public:
    SingletonConstructor(const std::string& className, const std::string& name, ZBCOSOptions options)
        : ZBMethodInfo(name, {{}, {className}}, options) {}

    kcos::COSAccess getAccess() const override { return kcos::COSAccess::Private; }
    void invoke(kcos::COSClient /*client*/, int& /*nlhs*/, Outputs /*outputs*/, Inputs /*inputs*/) const override {}
};

}  // namespace qelcos
