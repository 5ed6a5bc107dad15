#pragma once

#include <span>
#include <string>

#include "binding/properties/ZBCOSOptions.h"
#include "host/COSMethodInfo.h"

namespace qelcos {

/// One overload as the host sees it, and the pieces of a call that every `invoke` may use. A hand-written
/// method derives from this, reads its inputs and stores its outputs through `ValueTraits`, and is handed
/// to `ZBCOSFactory::addMethodInfo`.
class ZBMethodInfo : public kcos::COSMethodInfo {
public:
    using Inputs = std::span<const kcos::COSValue>;
    using Outputs = std::span<kcos::COSValue>;

    const char* getName() const override { return name_.c_str(); }
    const kcos::COSMethodSignature& getSignature() const override { return signature_; }
    kcos::COSAccess getAccess() const override { return options_.getAccess(); }
    bool isStatic() const override { return has(ZBCOSAttribute::Static); }
    bool isSealed() const override { return has(ZBCOSAttribute::Sealed); }
    bool isVisible() const override { return has(ZBCOSAttribute::Visible); }

    /// Lets any number of further values follow the typed inputs.
    void addOpenEndedInput() { signature_.inputsOpenEnded = true; }

    /// Lets pairs of a property name and a value, or one struct or object, follow the typed inputs.
    void addPropertyPairs() {
        addOpenEndedInput();
        signature_.tailSetsProperties = true;
    }

protected:
    ZBMethodInfo(std::string name, kcos::COSMethodSignature signature, ZBCOSOptions options);

    bool has(ZBCOSAttribute attribute) const { return options_.has(attribute); }

    /// Raises unless every typed input is there.
    void checkInputCount(Inputs inputs) const;
    [[noreturn]] void raiseInvalidInputCount() const;

    /// Raises unless the first input is exactly one object and every typed input is there.
    void checkCallShape(Inputs inputs) const;

    /// The inputs after the typed ones.
    Inputs getOpenEndedInputs(Inputs inputs) const { return inputs.subspan(signature_.inputs.size()); }

    /// Sets properties of `target` from pairs of a name and a value, or from one struct or object.
    void applyNameValuePairs(const kxArray& target, Inputs pairs) const;

    /// Makes `nlhs` at least 1 and at most the number of declared outputs, and gives the slots to fill.
    Outputs claimOutputs(int& nlhs, Outputs outputs) const;

private:
    std::string name_;
    kcos::COSMethodSignature signature_;
    ZBCOSOptions options_;
};

/// The input words of a method: that of its object array, then those of its arguments.
std::vector<std::string> makeInputWords(std::string objectWord, const std::vector<std::string>& argumentWords);

/// Appends the host arrays behind inputs of the words "any", "X", "X scalar" and "X vector".
void collectInputArrays(ZBMethodInfo::Inputs inputs, std::vector<kxArray>& arrays);

}  // namespace qelcos
