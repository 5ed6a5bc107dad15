/*
 * Holds a dose as parallel lists of times, amounts and rates, and passes them on as a ready
 * schedule. The setters check each element but not the lengths, so the lists can be set one after
 * another in any order. verifyNumericProperties compares the lengths later, and getDoseScheduler
 * scales copies of the lists without comparing them itself.
 */
#include "settings/ScheduleDose.h"

#include <algorithm>

#include "settings/SettingsMessages.h"

namespace qelcos {

using kestro::compiler::Dose::DoseList;

namespace {

class ListScheduler final : public Dose::Scheduler {
public:
    // The empty braces pass no constants to the base, because schedule reads none of its values.
    ListScheduler(const Dose& dose, const Dose::ComponentInfo<Dose::ODEIndex>& indices, DoseList doses)
        : Scheduler(dose.getName(), dose.getEventModeType(), indices, {}), doses_(std::move(doses)) {}

    DoseList schedule(const Dose::ComponentInfo<double>&) const override { return doses_; }

private:
    DoseList doses_;
};

// Takes its list by value, so the dose's own numbers keep their units. An empty list stays empty.
std::vector<double> scaled(std::vector<double> values, double factor) {
    for (double& value : values) value *= factor;
    return values;
}

}  // namespace

void ScheduleDose::setAmount(std::vector<double> amounts) {
    // An empty list passes, and one bad element rejects the whole list before anything is stored.
    if (!std::ranges::all_of(amounts, isValidNumber)) {
        qelError("Velorin:SCHEDULEDOSE_INVALID_AMOUNT", bmodel::ZB_SCHEDULEDOSE_INVALID_AMOUNT());
    }
    amounts_ = std::move(amounts);
}

void ScheduleDose::setTime(std::vector<double> times) {
    if (!std::ranges::all_of(times, isValidNumber)) {
        qelError("Velorin:SCHEDULEDOSE_INVALID_TIME", bmodel::ZB_SCHEDULEDOSE_INVALID_TIME());
    }
    times_ = std::move(times);
}

void ScheduleDose::setRate(std::vector<double> rates) {
    if (!std::ranges::all_of(rates, isValidNumber)) {
        qelError("Velorin:SCHEDULEDOSE_INVALID_RATE", bmodel::ZB_SCHEDULEDOSE_INVALID_RATE());
    }
    // Taken before the move, because noteRateChange needs the state from before the new rates.
    const bool hadRate = hasRateSpecified();
    rates_ = std::move(rates);
    noteRateChange(hadRate);
}

bool ScheduleDose::hasRateSpecified() const {
    // Rates of 0, 0 count as no rate, just as an empty list does, but 0, 5 count as one.
    return std::ranges::any_of(rates_, [](double rate) { return rate != 0; });
}

bool ScheduleDose::verifyNumericProperties() const {
    bool valid = true;
    // There is no early return, so a dose with 3 times, 2 amounts and 1 rate gets both reports.
    if (amounts_.size() != times_.size()) {
        valid = report("Velorin:DOSE_SCHEDULE_SIZE_MISMATCH_AMOUNT",
                       bmodel::ZB_DOSE_SCHEDULE_SIZE_MISMATCH_AMOUNT(getName()));
    }
    // Rates are optional, so an empty list is no mismatch, whereas empty amounts need empty times.
    if (!rates_.empty() && rates_.size() != times_.size()) {
        valid =
            report("Velorin:DOSE_SCHEDULE_SIZE_MISMATCH_RATE", bmodel::ZB_DOSE_SCHEDULE_SIZE_MISMATCH_RATE(getName()));
    }
    return valid;
}

std::unique_ptr<Dose::Scheduler> ScheduleDose::getDoseScheduler(const ComponentInfo<ODEIndex>& indices,
                                                                const std::optional<UnitFactors>& factors) const {
    const auto [amount, time, rate] = factors.value_or(UnitFactors{});
    // DoseList takes times before amounts, while UnitFactors gives the amount factor first. The
    // factors are plain doubles, so a swap would still compile.
    return std::make_unique<ListScheduler>(
        *this, indices, DoseList{scaled(times_, time), scaled(amounts_, amount), scaled(rates_, rate)});
}

}  // namespace qelcos
