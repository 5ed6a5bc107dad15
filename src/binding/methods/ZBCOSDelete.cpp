/*
 * Deletes the elements of one array in order, each in its own transaction. The array is read in
 * two ways by the same index: as native objects, which are asked and passed to the hook, and as
 * host objects, which are destroyed.
 */
#include "binding/methods/ZBCOSDelete.h"

#include "toolbox/TransactionManager.h"

namespace qelcos {

ZBCOSDelete::ZBCOSDelete(const std::string& className, const BoundFunction& preDelete, ZBCOSOptions options)
    : ZBMethodInfo("delete", {.inputs = {className + " vector"}, .outputs = {}, .inputsOpenEnded = true}, options),
      preDelete_(preDelete.call) {}

void ZBCOSDelete::invoke(kcos::COSClient /*client*/, int& /*nlhs*/, Outputs /*outputs*/, Inputs inputs) const {
    // The signature is open-ended, so a call with extra arguments gets this far and is refused
    // here.
    if (inputs.size() != 1) raiseInvalidInputCount();
    const kxArray& array = ArrayTraits::fromValue(inputs[0]);
    const auto objects = fromKxArray<std::vector<ZBCOSAPI*>>(array);

    for (std::size_t i = 0; i < objects.size(); ++i) {
        kcos::COSInterface& element = *array.objects()[i];
        if (element.isDeleted()) continue;  // It went with an earlier element.

        const auto transaction = TransactionFramework::TransactionManager::getInstance().createTransaction(*objects[i]);
        // An element that does not agree is skipped without an error, and its transaction still
        // commits.
        if (objects[i]->isOkToDestroy()) {
            preDelete_(objects[i], {}, {});
            element.destroy();
        }
        transaction->setDescription(u"Call delete");
        transaction->commit();
    }
}

}  // namespace qelcos
