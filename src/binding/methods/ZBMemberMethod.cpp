#include "binding/methods/ZBMemberMethod.h"

#include "host/Text.h"
#include "toolbox/ObjectRef.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

ZBMemberMethod::ZBMemberMethod(const std::string& className, const std::string& name, const BoundFunction& function,
                               ZBCOSOptions options)
    : ZBMethodInfo(name,
                   {makeInputWords(className, function.argumentWords),
                    function.resultWords.empty() ? std::vector{className} : function.resultWords},
                   options),
      function_(function.call),
      hasResult_(!function.resultWords.empty()),
      givesPointer_(hasResult_ && getSignature().outputs.front().ends_with("scalar or empty")),
      description_(u"Call " + fl::i18n::to_ustring(name)) {}

void ZBMemberMethod::invoke(kcos::COSClient /*client*/, int& nlhs, Outputs outputs, Inputs inputs) const {
    checkCallShape(inputs);
    const kxArray& self = ArrayTraits::fromValue(inputs[0]);
    auto& object = fromKxArray<ZBCOSAPI&>(self);

    const auto transaction = TransactionFramework::TransactionManager::getInstance().createTransaction(object);
    function_(&object, inputs.subspan(1), claimOutputs(nlhs, outputs));
    if (const Inputs pairs = getOpenEndedInputs(inputs); has(ZBCOSAttribute::NameValuePairs) && !pairs.empty()) {
        const std::string& word = getSignature().outputs.front();
        applyNameValuePairs(hasResult_ ? kcos::COSTypeRepository::getConversion(word).toKxArray(outputs[0]) : self,
                            pairs);
    }
    if (!hasResult_) {
        // The handle that came in, because the call may have freed the native object.
        nlhs = has(ZBCOSAttribute::ReturnsObject) ? 1 : 0;
        if (nlhs == 1) outputs[0] = ArrayTraits::toValue(self);
    }
    transaction->setDescription(description_);

    // The commit runs listeners. A result that one of them deletes belongs to an undo step, and must get no new handle.
    const ZBCOSAPI* result = givesPointer_ ? ValueTraits<ZBCOSAPI*>::fromValue(outputs[0]) : nullptr;
    // The records of the edit that made a new result refer to it already, so this seldom makes an anchor.
    const bool wasLive = result && result->isLive();
    const ObjectRef<const ZBCOSAPI> kept = wasLive ? result : nullptr;
    transaction->commit();
    if (wasLive && !(kept && kept->isLive())) outputs[0] = ValueTraits<ZBCOSAPI*>::toValue(nullptr);
}

}  // namespace qelcos
