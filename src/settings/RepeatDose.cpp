/*
 * Stores each field of a repeating dose as a number or a parameter name, and expands the fields
 * into lists of times, amounts and rates. The setters go through setNameOrNumberProperty, which
 * checks numbers and has names resolved again. getDoseScheduler then turns the fields without an
 * index into scaled constants and hands them to a RepeatScheduler with the indices. Its schedule
 * works on plain values and knows nothing of names or units.
 */
#include "settings/RepeatDose.h"

#include <boost/variant/get.hpp>
#include <cmath>

#include "settings/SettingsMessages.h"

namespace qelcos {

using kestro::compiler::Dose::DoseList;
using kestro::compiler::Dose::getPropertyName;
using Field = Dose::Field;

namespace {

class RepeatScheduler final : public Dose::Scheduler {
public:
    using Scheduler::Scheduler;

    DoseList schedule(const Dose::ComponentInfo<double>& values) const override {
        const double interval = values[Field::Interval].value();
        // The count includes the first dose, so a start of 0, an interval of 12 and a repeat count
        // of 2 give doses at 0, 12 and 24. An interval of zero gives a single dose, since the
        // repeats would all fall on the start time.
        const double count = interval == 0 ? 1 : 1 + values[Field::RepeatCount].value();
        DoseList doses;
        for (std::size_t i = 0; static_cast<double>(i) < count; ++i) {
            doses.times.push_back(values[Field::StartTime].value() + static_cast<double>(i) * interval);
            doses.amounts.push_back(values[Field::Amount].value());
            // Without a rate value the list of rates stays empty, not filled with zeros.
            if (const auto& rate = values[Field::Rate]) doses.rates.push_back(*rate);
        }
        return doses;
    }
};

bool isNumber(const NumberOrName& value) { return boost::get<double>(&value) != nullptr; }
// A variant that holds a name never equals one that holds a number, so a rate given by name counts
// as specified whatever its parameter's value.
bool isZero(const NumberOrName& value) { return value == NumberOrName(0.0); }

}  // namespace

NumberOrName RepeatDose::*RepeatDose::memberFor(Field field) {
    switch (field) {
    case Field::Amount: return &RepeatDose::amount_;
    case Field::Rate: return &RepeatDose::rate_;
    case Field::Interval: return &RepeatDose::interval_;
    case Field::StartTime: return &RepeatDose::startTime_;
    case Field::RepeatCount: return &RepeatDose::repeatCount_;
    // Null tells findParameterName and setParameterName to leave the field to Dose. The other
    // callers use the result unchecked and so must pass one of the fields above.
    default: return nullptr;
    }
}

void RepeatDose::setNameOrNumberProperty(Field field, NumberOrName value) {
    if (double* number = boost::get<double>(&value)) {
        // qelError does not return, so a rejected number leaves the stored value as it was.
        if (!isValidNumber(*number)) {
            qelError("Velorin:REPEATDOSE_PROPERTY_NAME_OR_NUMBER",
                     bmodel::ZB_REPEATDOSE_PROPERTY_NAME_OR_NUMBER(getPropertyName(field)));
        }
        // A repeat count of 2.5 is stored as 3, and 2.4 as 2.
        if (field == Field::RepeatCount) *number = std::round(*number);
    }
    NumberOrName& stored = this->*memberFor(field);
    // Must be worked out before the move overwrites the old value. Going from 5 to 7 only stores
    // the number, while going from a name to 5 also resolves again, because the old name is no
    // longer used.
    const bool concernsName = !isNumber(stored) || !isNumber(value);
    stored = std::move(value);
    if (!concernsName) return;
    resolveAndListen();
    setCompileNeeded();
}

void RepeatDose::setRate(NumberOrName value) {
    // Read before the setter runs, since afterwards the old rate is lost and the change could not
    // be told.
    const bool hadRate = hasRateSpecified();
    setNameOrNumberProperty(Field::Rate, std::move(value));
    noteRateChange(hadRate);
}

bool RepeatDose::hasRateSpecified() const { return !isZero(rate_); }

const std::u16string* RepeatDose::findParameterName(Field field) const {
    const auto member = memberFor(field);
    // The pointer form of get answers null for a number, so null means that the field holds no
    // name.
    return member ? boost::get<std::u16string>(&(this->*member)) : Dose::findParameterName(field);
}

void RepeatDose::setParameterName(Field field, std::u16string name) {
    if (!memberFor(field)) return Dose::setParameterName(field, std::move(name));
    setNameOrNumberProperty(field, std::move(name));
}

double RepeatDose::getNumber(Field field) const {
    // A field that still holds a name has no number to give, and raises below.
    if (const double* number = boost::get<double>(&(this->*memberFor(field)))) return *number;
    qelError("Velorin:DOSE_VERIFY_INVALID_DOSEPARAMETERNAME",
             bmodel::ZB_DOSE_VERIFY_INVALID_DOSEPARAMETERNAME(getName(), getPropertyName(field)));
}

void RepeatDose::getParameterValuesForSubclass(ComponentInfo<double>& values) const {
    for (Field field : {Field::RepeatCount, Field::Interval}) {
        // Values that are already filled in are kept, and only an empty one falls back to the
        // stored number.
        if (!values[field]) values[field] = getNumber(field);
    }
}

std::unique_ptr<Dose::Scheduler> RepeatDose::getDoseScheduler(const ComponentInfo<ODEIndex>& indices,
                                                              const std::optional<UnitFactors>& factors) const {
    const auto [amount, time, rate] = factors.value_or(UnitFactors{});
    ComponentInfo<double> constants;
    for (const auto& [field, factor] : {std::pair{Field::Amount, amount},
                                        {Field::Rate, rate},
                                        {Field::Interval, time},
                                        {Field::StartTime, time},
                                        {Field::RepeatCount, 1.0}}) {
        // A field with an index stays empty here, as its value is not a constant. An interval of 2
        // with a time factor of 60 becomes 120, while the repeat count has no unit and keeps the
        // factor 1.
        if (!indices[field]) constants[field] = getNumber(field) * factor;
    }
    return std::make_unique<RepeatScheduler>(getName(), getEventModeType(), indices, constants);
}

}  // namespace qelcos
