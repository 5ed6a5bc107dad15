#include "host/Overloads.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <limits>
#include <optional>

#include "host/COSClass.h"
#include "host/COSPropInfo.h"
#include "host/HostMessages.h"
#include "host/Text.h"

using foundation::core::except::IUserException;
using kcos::COSMethodInfo;
using kcos::COSValue;

namespace tessal::host {

namespace {

template <class T>
using ShortList = boost::container::small_vector<T, 8>;

/// The input or output values of one invocation, each destroyed through its data type.
class Slots {
public:
    Slots() = default;
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    ~Slots() {
        for (std::size_t i = 0; i < values_.size(); ++i) types_[i]->destroyValue(values_[i]);
    }

    /// A new slot, which holds the zero word.
    COSValue& add(const kcos::COSDataType& type) {
        types_.push_back(&type);
        return values_.emplace_back();
    }

    std::span<COSValue> values() { return {values_.data(), values_.size()}; }

private:
    ShortList<const kcos::COSDataType*> types_;
    ShortList<COSValue> values_;
};

/// The smaller fits better, and the first difference decides.
struct Rank {
    std::size_t inputsBeforeProperty;
    bool malformedTail;
    std::size_t tailLength;
    bool open;
    std::size_t candidate;

    auto operator<=>(const Rank&) const = default;
};

bool isOpenTo(const Call& call, const COSMethodInfo& method) {
    return call.client == kcos::COSClient::Host || method.getAccess() == kcos::COSAccess::Public;
}

/// A class that closes all its own forms of a method also closes those that it inherits.
void checkAccess(const Call& call) {
    const kcos::COSClass* nearest = call.candidates.front()->getDefiningClass();
    for (const COSMethodInfo* method : call.candidates) {
        if (method->getDefiningClass() == nearest && isOpenTo(call, *method)) return;
    }
    fail(MethodNotAccessible(call.name));
}

bool fitsInputCount(const Call& call, const kcos::COSMethodSignature& signature) {
    return signature.inputsOpenEnded ? call.inputs.size() >= signature.inputs.size()
                                     : call.inputs.size() == signature.inputs.size();
}

bool fitsCounts(const Call& call, const COSMethodInfo& method) {
    const kcos::COSMethodSignature& signature = method.getSignature();
    const bool enoughOutputs =
        call.constructed || signature.outputsOpenEnded || std::ssize(signature.outputs) >= call.nlhs;
    return enoughOutputs && fitsInputCount(call, signature) && isOpenTo(call, method);
}

bool mayAcceptInputs(const Call& call, const COSMethodInfo& method) try {
    for (std::size_t i = 0, typed = method.getSignature().inputs.size(); i < typed; ++i) {
        if (!method.getInputConversion(i).mayAccept(call.inputs[i])) return false;
    }
    return true;
} catch (const IUserException&) {
    return false;  // The form names a type that this runtime lacks.
}

bool isWellFormed(std::span<const kxArray> tail) {
    if (tail.size() % 2 != 0) return tail.size() == 1 && (kxIsStruct(tail[0]) || omIsKCOS(tail[0]));
    for (std::size_t i = 0; i < tail.size(); i += 2) {
        if (!kxIsChar(tail[i])) return false;
    }
    return true;
}

bool namesSettableProperty(const kcos::COSClass& cls, const kxArray& input) {
    const kcos::COSPropInfo* property = kxIsChar(input) ? cls.findProperty(fl::i18n::to_string(input.text())) : nullptr;
    return property && property->hasSetter() && property->getMemberSetAccess() == kcos::COSAccess::Public;
}

Rank rank(const Call& call, std::size_t candidate) {
    const kcos::COSMethodSignature& signature = call.candidates[candidate]->getSignature();
    const std::size_t typed = signature.inputs.size();
    const std::span<const kxArray> tail = call.inputs.subspan(typed);
    const bool wellFormed = isWellFormed(tail);
    const bool propertyFollows = call.constructed && typed >= 1 && wellFormed && !tail.empty() &&
                                 namesSettableProperty(*call.constructed, tail[0]);
    return {propertyFollows ? typed : std::numeric_limits<std::size_t>::max(), !wellFormed, tail.size(),
            signature.inputsOpenEnded, candidate};
}

/// Why a form does not match.
struct Mismatch {
    std::size_t convertedInputs;
    IUserException error;
    std::exception_ptr original;

    bool isHostError() const { return error.GetID().starts_with(kIdentifierPrefix); }
    auto weight() const { return std::pair(convertedInputs, !isHostError()); }
};

std::optional<Mismatch> convertInputs(const Call& call, const COSMethodInfo& method, Slots& inputs) {
    for (std::size_t i = 0; i < call.inputs.size(); ++i) {
        try {
            COSValue& slot = inputs.add(method.getInputType(i));
            slot = method.getInputConversion(i).fromKxArray(call.inputs[i]);
        } catch (const IUserException& error) {
            return Mismatch{i, error, std::current_exception()};
        }
    }
    return {};
}

[[noreturn]] void raiseWrongCount(const Call& call) {
    bool tooFewForAll = true;
    for (const COSMethodInfo* method : call.candidates) {
        if (!isOpenTo(call, *method)) continue;
        if (fitsInputCount(call, method->getSignature())) fail(TooManyOutputs(call.name, call.nlhs));
        tooFewForAll = tooFewForAll && call.inputs.size() < method->getSignature().inputs.size();
    }
    if (tooFewForAll) kxErrMsgId("Velorin:InvalidNumberOfInputArguments", NotEnoughInputs(call.name));
    fail(TooManyInputs(call.name, call.inputs.size()));
}

[[noreturn]] void raiseMismatch(const Call& call) {
    std::optional<Mismatch> best;
    for (const COSMethodInfo* method : call.candidates) {
        if (!fitsCounts(call, *method)) continue;
        Slots inputs;
        std::optional<Mismatch> mismatch = convertInputs(call, *method, inputs);
        if (mismatch && (!best || mismatch->weight() > best->weight())) best = std::move(mismatch);
    }
    if (!best) raiseWrongCount(call);
    if (!best->isHostError()) std::rethrow_exception(best->original);
    kxErrMsgId(best->error.GetID(), InvalidArgument(best->convertedInputs + 1, call.name, best->error.what()));
}

std::vector<kxArray> invoke(const Call& call, const COSMethodInfo& method, Slots& inputs) {
    const int wanted = std::max(call.nlhs, 1);
    const std::size_t slotCount = std::max<std::size_t>(wanted, method.getSignature().outputs.size());
    Slots outputs;
    for (std::size_t i = 0; i < slotCount; ++i) outputs.add(method.getOutputType(i));

    int given = call.nlhs;
    method.invoke(call.client, given, outputs.values(), inputs.values());
    if (given < call.nlhs) fail(TooManyOutputs(call.name, call.nlhs));

    const int count = std::min(given, wanted);
    std::vector<kxArray> results;
    results.reserve(count);
    for (int i = 0; i < count; ++i) {
        results.push_back(method.getOutputConversion(i).toKxArray(outputs.values()[i]));
    }
    return results;
}

std::vector<kxArray> construct(const Call& call, const COSMethodInfo& constructor, Slots& inputs) {
    const kcos::COSInterfacePtr object = call.constructed->createInstance();
    Slots outputs;
    outputs.add(kcos::COSTypeRepository::getType("any")) =
        COSValue::fromPointer(new kxArray(omCreateKCOSScalar(object)));
    try {
        int given = 1;
        constructor.invoke(call.client, given, outputs.values(), inputs.values());
    } catch (...) {
        // The half-made object may already have been handed to an owner, which would keep it alive.
        object->discard();
        throw;
    }
    return {*outputs.values()[0].asPointer<kxArray>()};
}

}  // namespace

std::vector<kxArray> callBestOverload(const Call& call) {
    checkAccess(call);
    ShortList<Rank> ranks;
    for (std::size_t i = 0; i < call.candidates.size(); ++i) {
        const COSMethodInfo& method = *call.candidates[i];
        if (fitsCounts(call, method) && mayAcceptInputs(call, method)) ranks.push_back(rank(call, i));
    }
    std::sort(ranks.begin(), ranks.end());

    for (const Rank& next : ranks) {
        const COSMethodInfo& method = *call.candidates[next.candidate];
        Slots inputs;
        if (convertInputs(call, method, inputs).has_value()) continue;
        return call.constructed ? construct(call, method, inputs) : invoke(call, method, inputs);
    }
    raiseMismatch(call);
}

}  // namespace tessal::host
