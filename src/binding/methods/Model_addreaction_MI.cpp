#include "binding/methods/Model_addreaction_MI.h"

#include "binding/types/COSFactoryMessages.h"
#include "binding/types/ZBCOSSignature.h"
#include "core/Edit.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "reactions/Reaction.h"

namespace qelcos {

namespace {

using NamesTraits = ValueTraits<Model::Names>;

[[noreturn]] void raiseMoreInfo() { qelError("Velorin:ADDREACTION_MOREINFO", bmodel::ZB_ADDREACTION_MOREINFO()); }

Model::Names toNames(const kxArray& array) {
    try {
        const kcos::COSValue value = kcos::COSTypeRepository::getConversion(NamesTraits::word()).fromKxArray(array);
        return std::move(*std::unique_ptr<Model::Names>(value.asPointer<Model::Names>()));
    } catch (const IUserException&) {
        raiseMoreInfo();
    }
}

/// Whether `first` is a reaction text rather than the reactants, given how many arguments follow it.
bool isTextForm(const Model::Names& first, std::size_t following, bool endsInBlock) {
    if (first.size() != 1) return false;
    // No species name holds an arrow, so the arguments after a text with one can only be properties.
    if (first.front().find(u"->") != std::u16string::npos) return true;
    // The last argument may be a block of properties or the value of a pair, so the count decides nothing.
    return endsInBlock ? following == 1 : following % 2 == 0;
}

}  // namespace

Model_addreaction_MI::Model_addreaction_MI()
    : ZBMethodInfo(
          "addreaction",
          {ZBCOSSignature::getSignatureStrings<Model, Model::Names>(), ZBCOSSignature::getSignatureStrings<Reaction>()},
          nameValuePairs) {
    addOpenEndedInput();
}

void Model_addreaction_MI::invoke(kcos::COSClient /*client*/, int& nlhs, Outputs outputs, Inputs inputs) const {
    checkInputCount(inputs);
    const kxArray& models = ArrayTraits::fromValue(inputs[0]);
    if (kxIsEmpty(models)) {
        qelError("Velorin:MethodCallOnEmptyObjectArray", Velorin::COSFactory::MethodCallOnEmptyObjectArray());
    }
    auto& model = fromKxArray<Model&>(models);
    const Model::Names& first = NamesTraits::fromValue(inputs[1]);

    const Inputs rest = getOpenEndedInputs(inputs);
    const kxArray last = rest.empty() ? kxArray() : ArrayTraits::fromValue(rest.back());
    const bool endsInBlock = kxIsStruct(last) || omIsKCOS(last);
    const bool hasSecond = rest.size() > (endsInBlock ? 1 : 0);
    const Model::Names second = hasSecond ? toNames(ArrayTraits::fromValue(rest.front())) : Model::Names();
    const bool textForm = isTextForm(first, rest.size(), endsInBlock);
    if (!textForm && !hasSecond) raiseMoreInfo();

    // A call of the host's: a script may catch its refusal and go on.
    auto edit = openSavepoint(model);
    const kxArray reaction =
        toKxArray(textForm ? model.addReaction(first.front()) : model.addReactionBySpeciesNames(first, second));
    applyNameValuePairs(reaction, rest.subspan(textForm ? 0 : 1));
    claimOutputs(nlhs, outputs).front() = ArrayTraits::toValue(reaction);
    edit->commit();
}

}  // namespace qelcos
