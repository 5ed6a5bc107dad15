/*
 * Converts three kinds of value between host arrays and native heap values: the states to log, a
 * number or a name, and a list of name sets. Each conversion class has one method for each
 * direction, and registerCustomValueTypes ties it to its native type. Lists of names inside these
 * values are handed to the conversions already registered for their own words, looked up by
 * conversionOf. Input that does not fit ends in one error for its kind, whatever the inner
 * conversion reported.
 */
#include "binding/types/CustomValueTypes.h"

#include <boost/variant/get.hpp>

#include "binding/types/InputSignatureMessages.h"
#include "binding/types/ZBCOSSignature.h"
#include "core/QuantityComponent.h"
#include "host/COSClass.h"
#include "host/Runtime.h"
#include "host/Text.h"

namespace qelcos {
namespace {

using Names = StatesToLog::Names;

template <class T>
const kcos::COSTypeConversion& conversionOf() {
    // The word is the only key, so the type must be registered before the first call.
    return kcos::COSTypeRepository::getConversion(ValueTraits<T>::word());
}

template <class T>
kxArray convertToHost(const T& value) {
    // The word only borrows the address of the caller's value. It must not be destroyed or kept
    // after this call.
    return conversionOf<T>().toKxArray(kcos::COSValue::fromPointer(&value));
}

[[noreturn]] void refuseStates() {
    qelError("Velorin:RequireStatesToLog", Velorin::InputSignatures::RequireStatesToLog());
}

QuantityList readQuantities(const kxArray& objects) {
    const bool compartmentsAllowed = svIsFeatureEnabled(kCompartmentsInStatesToLogFeature);
    std::vector<QuantityComponent*> quantities;
    for (const auto& object : objects.objects()) {
        const std::string& name = object->getClass().getName();
        // The names are compared exactly, so an object of another class is refused even if it is a
        // quantity too. This check is also what makes the downcast below valid.
        const bool loggable = name == kHostClass<Species>.name || name == kHostClass<Parameter>.name ||
                              (compartmentsAllowed && name == kHostClass<Compartment>.name);
        // One unsuitable or deleted object refuses the whole array; nothing is skipped.
        if (!loggable || object->isDeleted()) refuseStates();
        quantities.push_back(static_cast<QuantityComponent*>(getBoundObject(*object)));
    }
    return QuantityList(quantities);
}

StatesToLog readStates(const kxArray& array) {
    // An empty double, [], means an explicit empty list: no states. That differs from the default
    // value returned for "all", which holds neither quantities nor names.
    if (kxIsDouble(array) && kxIsEmpty(array)) return StatesToLog(QuantityList());
    if (omIsKCOS(array)) return StatesToLog(readQuantities(array));
    if (kxIsChar(array) && fl::i18n::equalsIgnoringCase(array.text(), u"all")) return {};
    try {
        // The conversion allocates the names; the pointer frees that object once its contents have
        // been moved out.
        const std::unique_ptr<Names> names(conversionOf<Names>().fromKxArray(array).asPointer<Names>());
        return StatesToLog(std::move(*names));
    } catch (const IUserException&) {
        refuseStates();
    }
}

class COSStatesToLogConversion final : public kcos::COSTypeConversion {
public:
    kxArray toKxArray(kcos::COSValue value) const override {
        const StatesToLog& states = ValueTraits<StatesToLog>::fromValue(value);
        // The order mirrors the three forms of the value: quantities, then names, and "all" when
        // it holds neither. An empty list of quantities still counts as quantities and so does not
        // turn into "all".
        if (const auto* quantities = states.getComponents()) return qelcos::toKxArray(quantities->toVector());
        if (const auto* names = states.getNames()) return convertToHost(*names);
        return kxCreateString("all");
    }

    kcos::COSValue fromKxArray(const kxArray& array) const override {
        return ValueTraits<StatesToLog>::toValue(readStates(array));
    }
};

class COSNumberOrNameConversion final : public kcos::COSTypeConversion {
public:
    kxArray toKxArray(kcos::COSValue value) const override {
        const NumberOrName& held = Traits::fromValue(value);
        // The pointer form of boost::get gives null for the other alternative, where the reference
        // form used below would throw.
        if (const double* number = boost::get<double>(&held)) return kxCreateDoubleScalar(*number);
        return kxCreateString(boost::get<std::u16string>(held));
    }

    kcos::COSValue fromKxArray(const kxArray& array) const override {
        // Numbers are stored as double, so an integer scalar 5 comes back to the host as the
        // double 5.
        if (kxIsNumeric(array) && kxIsScalar(array)) return Traits::toValue(kxGetScalar(array));
        if (kxIsChar(array) && kxIsVector(array)) return Traits::toValue(array.text());
        kxErrMsgId("Velorin:REPEATDOSE_PROPERTY_NAME_OR_NUMBER", bmodel::ZB_NAME_OR_NUMBER());
    }

private:
    using Traits = ValueTraits<NumberOrName>;
};

class COSCellArrayOfUnorderedCellstrConversion final : public kcos::COSTypeConversion {
public:
    kxArray toKxArray(kcos::COSValue value) const override {
        const NameSets& sets = ValueTraits<NameSets>::fromValue(value);
        std::vector<kxArray> cells;
        for (const auto& names : sets) cells.push_back(convertToHost(names));
        // A column with one cell for each set: 3 sets give 3 by 1, and an empty list gives 0 by 1,
        // which is still a cell and can be read back.
        return kxCreateCellMatrix(sets.size(), 1, std::move(cells));
    }

    /// What `toKxArray` gives comes back, although no input takes these.
    kcos::COSValue fromKxArray(const kxArray& array) const override {
        if (!kxIsCell(array)) refuse();
        NameSets sets;
        for (const kxArray& names : array.cells()) {
            try {
                const std::unique_ptr<NameSet> held(conversionOf<NameSet>().fromKxArray(names).asPointer<NameSet>());
                // Only the order of the cells is kept, not their shape: a 1 by 3 cell is written
                // back as 3 by 1.
                sets.push_back(std::move(*held));
            } catch (const IUserException&) {
                refuse();
            }
        }
        return ValueTraits<NameSets>::toValue(std::move(sets));
    }

private:
    using NameSet = NameSets::value_type;

    [[noreturn]] static void refuse() {
        qelError("Velorin:RequireNameSets", Velorin::InputSignatures::RequireNameSets());
    }
};

}  // namespace

// Pairs each native type with its conversion above. A new custom type also needs its ValueTraits
// and ValueSize in the header.
void registerCustomValueTypes() {
    ZBCOSSignature::addCustomType<StatesToLog, COSStatesToLogConversion>();
    ZBCOSSignature::addCustomType<NumberOrName, COSNumberOrNameConversion>();
    ZBCOSSignature::addCustomType<NameSets, COSCellArrayOfUnorderedCellstrConversion>();
}

}  // namespace qelcos
