/*
 * Finishes an object that the host has already put in the first output slot: the initializer runs
 * first, then the trailing pairs, so a pair has the last word on a property that both set.
 */
#include "binding/methods/ZBConstructor.h"

#include "host/Text.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

ZBConstructor::ZBConstructor(const std::string& className, const std::string& name, const BoundFunction& initializer,
                             ZBCOSOptions options)
    : ZBMethodInfo(name, {initializer.argumentWords, {className}}, options),
      initializer_(initializer.call),
      description_(u"Create " + fl::i18n::to_ustring(name)) {}

void ZBConstructor::invoke(kcos::COSClient /*client*/, int& nlhs, Outputs outputs, Inputs inputs) const {
    checkInputCount(inputs);
    const kxArray& self = ArrayTraits::fromValue(outputs[0]);

    TransactionFramework::TransactionPtr transaction;
    // Without an initializer the transaction stays null, and the pairs are applied outside one. An
    // exception from either step skips the commit.
    if (initializer_) {
        auto& object = fromKxArray<ZBCOSAPI&>(self);
        transaction = TransactionFramework::TransactionManager::getInstance().createTransaction(object);
        initializer_(&object, inputs, {});
    }
    if (has(ZBCOSAttribute::NameValuePairs)) applyNameValuePairs(self, getOpenEndedInputs(inputs));
    nlhs = 1;
    if (transaction) {
        transaction->setDescription(description_);
        transaction->commit();
    }
}

}  // namespace qelcos
