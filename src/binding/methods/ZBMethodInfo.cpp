/*
 * Holds the steps that the concrete methods share in `invoke`: checking the inputs, claiming
 * output slots and applying trailing pairs. The count check has to come before
 * `getOpenEndedInputs`, which cuts the inputs at the number of typed words and so needs at least
 * that many.
 */
#include "binding/methods/ZBMethodInfo.h"

#include <algorithm>

#include "binding/types/COSFactoryMessages.h"
#include "binding/types/ValueTraits.h"
#include "host/COSClass.h"
#include "host/Errors.h"
#include "host/ObjectSystem.h"
#include "toolbox/qelError.h"

namespace qelcos {

namespace messages = Velorin::COSFactory;

ZBMethodInfo::ZBMethodInfo(std::string name, kcos::COSMethodSignature signature, ZBCOSOptions options)
    : name_(std::move(name)), signature_(std::move(signature)), options_(options) {}

void ZBMethodInfo::checkInputCount(Inputs inputs) const {
    // Surplus inputs pass, because they may be the open-ended tail.
    if (inputs.size() < signature_.inputs.size()) raiseInvalidInputCount();
}

void ZBMethodInfo::raiseInvalidInputCount() const {
    qelError("Velorin:InvalidNumberOfInputArguments", messages::InvalidNumberOfInputArguments(name_));
}

void ZBMethodInfo::checkCallShape(Inputs inputs) const {
    // Has to precede the read of `inputs[0]`.
    if (inputs.empty()) raiseInvalidInputCount();
    const std::size_t objects = ArrayTraits::fromValue(inputs[0]).size();
    if (objects == 0) qelError("Velorin:MethodCallOnEmptyObjectArray", messages::MethodCallOnEmptyObjectArray());
    if (objects > 1) {
        qelError("Velorin:VectorizedMethodCallsNotSupported", messages::VectorizedMethodCallsNotSupported(name_));
    }
    checkInputCount(inputs);
}

void ZBMethodInfo::applyNameValuePairs(const kxArray& target, Inputs pairs) const {
    if (pairs.empty()) return;
    std::vector<kxArray> arrays{target};
    collectInputArrays(pairs, arrays);
    // A single struct or object carries names and values together, so it is exempt from the even
    // count. `pairs` is not empty here, so `arrays.back()` is its last input, never the target.
    const bool isOneBlock = pairs.size() == 1 && (kxIsStruct(arrays.back()) || omIsKCOS(arrays.back()));
    if (pairs.size() % 2 != 0 && !isOneBlock) {
        // Counted in pairs, the last argument stands where a name goes; a text there is a name left without value.
        if (kxIsChar(arrays.back())) {
            qelError("Velorin:InvalidValueInNameValuePair",
                     messages::PropertyWithoutValue(name_, arrays.back().text()));
        }
        qelError("Velorin:InvalidValueInNameValuePair", messages::InvalidValueInNameValuePair(name_));
    }
    try {
        omCallMethod(kcos::COSClass::getClass("tessal.mixin.SetGet"), "set", 0, arrays);
    } catch (const tessal::PartialSetError& error) {
        // The call rolls back the pairs that were set before the refused one.
        throw foundation::core::except::IUserException(error.refusal());
    }
}

// With two declared outputs, `nlhs` 0 becomes 1 and 5 becomes 2; with none declared it becomes 0,
// and open-ended outputs have no upper limit. The caller must supply at least that many slots,
// since `first` does not shorten the request.
ZBMethodInfo::Outputs ZBMethodInfo::claimOutputs(int& nlhs, Outputs outputs) const {
    nlhs = std::max(nlhs, 1);
    if (!signature_.outputsOpenEnded) nlhs = std::min(nlhs, static_cast<int>(signature_.outputs.size()));
    return outputs.first(static_cast<std::size_t>(nlhs));
}

std::vector<std::string> makeInputWords(std::string objectWord, const std::vector<std::string>& argumentWords) {
    std::vector<std::string> words{std::move(objectWord)};
    words.insert(words.end(), argumentWords.begin(), argumentWords.end());
    return words;
}

// Keeps what `arrays` already holds, which lets `applyNameValuePairs` put the target ahead of the
// pairs.
void collectInputArrays(ZBMethodInfo::Inputs inputs, std::vector<kxArray>& arrays) {
    arrays.reserve(arrays.size() + inputs.size());
    for (const kcos::COSValue input : inputs) arrays.push_back(ArrayTraits::fromValue(input));
}

}  // namespace qelcos
