#include "host/Overloads.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <boost/container_hash/hash.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "host/COSClass.h"
#include "host/COSPropInfo.h"
#include "host/HostMessages.h"
#include "host/HostTypes.h"
#include "host/Text.h"

using foundation::core::except::IUserException;
using kcos::COSMethodInfo;
using kcos::COSValue;

namespace tessal::host {

namespace {

template <class T>
using ShortList = boost::container::small_vector<T, 8>;

/// The input or output values of one invocation, each destroyed through its data type. The lists are made at
/// their size at once: growing them a slot at a time cost more than the rest of their use.
class Slots {
public:
    /// Each slot holds the zero word, and nothing to destroy until it is given a type.
    explicit Slots(std::size_t count) : types_(count), values_(count) {}
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    ~Slots() {
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (types_[i]) types_[i]->destroyValue(values_[i]);
        }
    }

    /// Slot `index`, whose value is of `type` from now on, and destroyed with the slots.
    COSValue& own(std::size_t index, const kcos::COSDataType& type) {
        types_[index] = &type;
        return values_[index];
    }

    /// Lets slot `index` point into a value that the caller keeps, and which is not destroyed here.
    void lend(std::size_t index, const void* value) { values_[index] = COSValue::fromPointer(value); }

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

/// The conversion of each input, looked up once for the test and the conversion that follow it.
using Conversions = ShortList<const kcos::COSTypeConversion*>;

void findConversions(const Call& call, const COSMethodInfo& method, Conversions& conversions) {
    for (std::size_t i = 0; i < call.inputs.size(); ++i) conversions.push_back(&method.getInputConversion(i));
}

bool mayAcceptInputs(const Call& call, const COSMethodInfo& method, Conversions& conversions) try {
    findConversions(call, method, conversions);
    for (std::size_t i = 0, typed = method.getSignature().inputs.size(); i < typed; ++i) {
        if (!conversions[i]->mayAccept(call.inputs[i])) return false;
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

/// The class of the object that the pairs of a form set; null where the form does not name one.
const kcos::COSClass* pairsTarget(const Call& call, const kcos::COSMethodSignature& signature) {
    if (call.constructed) return call.constructed;
    if (signature.outputs.empty()) return nullptr;
    const std::string_view word = signature.outputs.front();
    return kcos::COSClass::findClass(word.substr(0, word.find(' ')));
}

/// Whether `name` may mean a property of an object of class `cls`, which may also be of one of its subclasses.
bool mayNameProperty(const kcos::COSClass& cls, std::string_view name) {
    // An abbreviation that fits several is the user's to settle, and "set" tells so.
    if (cls.matchProperty(name) || cls.propertiesStartingWith(name).size() > 1) return true;
    const std::string_view qualified = cls.getName();
    const std::size_t dot = qualified.rfind('.');
    const kcos::COSPackage* package =
        dot == std::string_view::npos ? nullptr : kcos::COSPackage::findPackage(qualified.substr(0, dot));
    if (!package) return false;
    return std::ranges::any_of(package->getClasses(), [&](const kcos::COSClass* other) {
        return other != &cls && other->isA(cls) && other->matchProperty(name);
    });
}

/// Where the values after the typed inputs of a form that sets properties from them go wrong: at the first that
/// stands where a property's name goes and cannot be one, or one past the end when the last name has no value.
/// Nothing when they may well be right.
std::optional<std::size_t> findPairsFault(const Call& call, const kcos::COSMethodSignature& signature) {
    if (!signature.tailSetsProperties) return std::nullopt;
    const std::size_t typed = signature.inputs.size();
    const std::span<const kxArray> tail = call.inputs.subspan(typed);
    if (tail.empty() || (tail.size() == 1 && (kxIsStruct(tail[0]) || omIsKCOS(tail[0])))) return std::nullopt;
    const kcos::COSClass* target = pairsTarget(call, signature);
    for (std::size_t i = 0; i < tail.size(); i += 2) {
        if (!kxIsChar(tail[i])) return typed + i;
        if (target && !mayNameProperty(*target, fl::i18n::to_string(tail[i].text()))) return typed + i;
        if (i + 1 == tail.size()) return call.inputs.size();
    }
    return std::nullopt;
}

/// Why a form does not match: an input that its conversion refuses, or pairs that cannot set properties.
struct Mismatch {
    /// The inputs before the first that is wrong.
    std::size_t goodInputs;
    /// Whether the form would fit but for that input.
    bool onlyMistake;
    /// The conversion's error; none for a form whose pairs are wrong, which its own call reports.
    std::optional<IUserException> error;
    std::exception_ptr original;
    const COSMethodInfo* method;

    bool isHostError() const { return error && error->GetID().starts_with(kIdentifierPrefix); }

    /// The form that fits the inputs furthest, with no other mistake, tells the user's mistake best; where two
    /// reach as far, a refused input tells it better than the pairs, and the library better than the host.
    auto weight() const { return std::tuple(goodInputs, onlyMistake, error.has_value(), !isHostError()); }
};

/// `conversions` is empty, or holds the conversion of every input.
std::optional<Mismatch> convertInputs(const Call& call, const COSMethodInfo& method, const Conversions& conversions,
                                      Slots& inputs) {
    for (std::size_t i = 0; i < call.inputs.size(); ++i) {
        try {
            const kcos::COSTypeConversion& conversion =
                conversions.empty() ? method.getInputConversion(i) : *conversions[i];
            // The inputs stay the caller's for the whole call, so where one holds its value as the method's type
            // stores it, the method is given that value itself rather than a copy.
            if (const void* value = borrowValue(conversion, call.inputs[i])) {
                inputs.lend(i, value);
                continue;
            }
            COSValue& slot = inputs.own(i, method.getInputType(i));
            slot = conversion.fromKxArray(call.inputs[i]);
        } catch (const IUserException& error) {
            return Mismatch{i, !findPairsFault(call, method.getSignature()), error, std::current_exception(), &method};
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

std::vector<kxArray> invoke(const Call& call, const COSMethodInfo& method, Slots& inputs);
std::vector<kxArray> construct(const Call& call, const COSMethodInfo& constructor, Slots& inputs);

/// No form fits, or the first that takes the inputs has pairs that cannot set properties: raises the error of the
/// form that tells the mistake best. A form whose pairs are wrong is run for it, as only the form knows how to say
/// what its pairs lack.
std::vector<kxArray> raiseMismatch(const Call& call) {
    std::optional<Mismatch> best;
    for (const COSMethodInfo* method : call.candidates) {
        if (!fitsCounts(call, *method)) continue;
        Slots inputs(call.inputs.size());
        std::optional<Mismatch> mismatch = convertInputs(call, *method, {}, inputs);
        if (!mismatch) {
            const std::optional<std::size_t> fault = findPairsFault(call, method->getSignature());
            if (!fault) continue;
            mismatch = Mismatch{*fault, true, std::nullopt, nullptr, method};
        }
        if (!best || mismatch->weight() > best->weight()) best = std::move(mismatch);
    }
    if (!best) raiseWrongCount(call);
    if (!best->error) {
        Slots inputs(call.inputs.size());
        convertInputs(call, *best->method, {}, inputs);
        return call.constructed ? construct(call, *best->method, inputs) : invoke(call, *best->method, inputs);
    }
    if (!best->isHostError()) std::rethrow_exception(best->original);
    kxErrMsgId(best->error->GetID(), InvalidArgument(best->goodInputs + 1, call.name, best->error->what()));
}

std::vector<kxArray> invoke(const Call& call, const COSMethodInfo& method, Slots& inputs) {
    const int wanted = std::max(call.nlhs, 1);
    const std::size_t slotCount = std::max<std::size_t>(wanted, method.getSignature().outputs.size());
    Slots outputs(slotCount);
    for (std::size_t i = 0; i < slotCount; ++i) outputs.own(i, method.getOutputType(i));

    int given = call.nlhs;
    method.invoke(call.client, given, outputs.values(), inputs.values());
    if (given < call.nlhs) fail(TooManyOutputs(call.name, call.nlhs));

    const int count = std::min(given, wanted);
    if (call.dropsResults) {
        for (int i = 0; i < count; ++i) method.getOutputConversion(i).dropValue(outputs.values()[i]);
        return {};
    }
    std::vector<kxArray> results;
    results.reserve(count);
    for (int i = 0; i < count; ++i) {
        results.push_back(method.getOutputConversion(i).toKxArray(outputs.values()[i]));
    }
    return results;
}

std::vector<kxArray> construct(const Call& call, const COSMethodInfo& constructor, Slots& inputs) {
    const kcos::COSInterfacePtr object = call.constructed->createInstance();
    Slots outputs(1);
    outputs.own(0, kcos::COSTypeRepository::getType("any")) =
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

using Order = ShortList<std::uint32_t>;

/// The forms that fit the counts, best first, whether or not their conversions will take the values.
void rankForms(const Call& call, Order& order) {
    checkAccess(call);
    ShortList<Rank> ranks;
    for (std::size_t i = 0; i < call.candidates.size(); ++i) {
        if (fitsCounts(call, *call.candidates[i])) ranks.push_back(rank(call, i));
    }
    std::sort(ranks.begin(), ranks.end());
    for (const Rank& next : ranks) order.push_back(static_cast<std::uint32_t>(next.candidate));
}

/// What an input tells the rank of a form whose tail it is in: a tail is pairs that begin with texts, or a
/// single struct or object.
enum class TailPart : std::uint8_t { Other, Text, StructOrObject };

TailPart tailPartOf(const kxArray& input) {
    if (kxIsChar(input)) return TailPart::Text;
    return kxIsStruct(input) || omIsKCOS(input) ? TailPart::StructOrObject : TailPart::Other;
}

/// The order of the forms for every call of a method that has the same candidates, outputs, client and
/// tail parts. What a conversion takes is no part of it: that can depend on the values (a whole number,
/// a live object, a known choice), so each call still asks the conversions of the forms in order.
/// A script calls a handful of methods in a handful of ways, so the cache stays small; constructors are
/// left out, as their rank also reads the name of a property in the tail.
class OrderCache {
public:
    static OrderCache& get() {
        static auto& cache = *new OrderCache;
        return cache;
    }

    void orderFor(const Call& call, Order& order) {
        ShortList<TailPart> partList;
        for (const kxArray& input : call.inputs) partList.push_back(tailPartOf(input));
        const std::span<const TailPart> parts(partList.data(), partList.size());
        const std::size_t hash = hashOf(call);
        if (const auto bucket = entries_.find(hash); bucket != entries_.end()) {
            for (const Entry& entry : bucket->second) {
                if (entry.matches(call, parts)) {
                    order.assign(entry.order.begin(), entry.order.end());
                    return;
                }
            }
        }
        rankForms(call, order);
        if (size_ == kMaxEntries) {
            // Far more ways of calling than a script has: start again rather than grow without bound.
            entries_.clear();
            size_ = 0;
        }
        entries_[hash].push_back({{call.candidates.begin(), call.candidates.end()},
                                  call.nlhs,
                                  call.client,
                                  {parts.begin(), parts.end()},
                                  {order.begin(), order.end()}});
        ++size_;
    }

private:
    static constexpr std::size_t kMaxEntries = 4096;

    struct Entry {
        /// Methods live as long as the process, so equal pointers are the same forms.
        std::vector<const COSMethodInfo*> candidates;
        int nlhs;
        kcos::COSClient client;
        std::vector<TailPart> parts;
        std::vector<std::uint32_t> order;

        bool matches(const Call& call, std::span<const TailPart> callParts) const {
            return nlhs == call.nlhs && client == call.client && std::ranges::equal(parts, callParts) &&
                   std::ranges::equal(candidates, call.candidates);
        }
    };

    /// Only what sets the ways of calling one method apart most often: the rest is compared in its bucket, as
    /// mixing every tail part into the hash cost more than comparing them.
    static std::size_t hashOf(const Call& call) {
        std::size_t hash = boost::hash_value(call.candidates.front());
        boost::hash_combine(hash, call.inputs.size());
        boost::hash_combine(hash, call.nlhs);
        return hash;
    }

    std::unordered_map<std::size_t, std::vector<Entry>> entries_;
    std::size_t size_ = 0;
};

}  // namespace

std::vector<kxArray> callBestOverload(const Call& call) {
    Order order;
    if (call.constructed) {
        rankForms(call, order);
    } else {
        OrderCache::get().orderFor(call, order);
    }
    for (const std::uint32_t index : order) {
        const COSMethodInfo& method = *call.candidates[index];
        Conversions conversions;
        if (!mayAcceptInputs(call, method, conversions)) continue;
        Slots inputs(call.inputs.size());
        if (convertInputs(call, method, conversions, inputs).has_value()) continue;
        // Pairs that cannot set properties would fail only after the method had done its work, and another form
        // may tell the mistake better. No later form runs: this one is the call's, whose mistake is to be told.
        if (findPairsFault(call, method.getSignature())) break;
        return call.constructed ? construct(call, method, inputs) : invoke(call, method, inputs);
    }
    return raiseMismatch(call);
}

}  // namespace tessal::host
