#pragma once

#include <boost/variant/variant.hpp>

#include "settings/Dose.h"

namespace qelcos {

/// A number, or the name of the model's parameter that holds it.
using NumberOrName = boost::variant<double, std::u16string>;

/// Gives the same amount at the start time and then a number of times more, one interval apart.
class RepeatDose final : public Dose {
public:
    const char* getType() const override { return "repeatdose"; }
    bcomptype getEnumType() const override { return bcomptype::RepeatDose; }
    std::unique_ptr<Dose> clone() const override { return std::make_unique<RepeatDose>(*this); }

    /// A number must be finite and not negative. The repeat count is rounded.
    const NumberOrName& getAmount() const { return amount_; }
    void setAmount(NumberOrName value) { setNameOrNumberProperty(Field::Amount, std::move(value)); }
    const NumberOrName& getInterval() const { return interval_; }
    void setInterval(NumberOrName value) { setNameOrNumberProperty(Field::Interval, std::move(value)); }
    const NumberOrName& getRate() const { return rate_; }
    void setRate(NumberOrName value);
    const NumberOrName& getRepeatCount() const { return repeatCount_; }
    void setRepeatCount(NumberOrName value) { setNameOrNumberProperty(Field::RepeatCount, std::move(value)); }
    const NumberOrName& getStartTime() const { return startTime_; }
    void setStartTime(NumberOrName value) { setNameOrNumberProperty(Field::StartTime, std::move(value)); }

    bool hasRateSpecified() const override;

    /// Raises when a field holds a name that has no index.
    std::unique_ptr<Scheduler> getDoseScheduler(const ComponentInfo<ODEIndex>& indices,
                                                const std::optional<UnitFactors>& factors) const override;

protected:
    const std::u16string* findParameterName(Field field) const override;
    void setParameterName(Field field, std::u16string name) override;
    void getParameterValuesForSubclass(ComponentInfo<double>& values) const override;

private:
    /// Null for the fields that every dose has.
    static NumberOrName RepeatDose::*memberFor(Field field);
    double getNumber(Field field) const;
    void setNameOrNumberProperty(Field field, NumberOrName value);

    NumberOrName amount_ = 0.0;
    NumberOrName interval_ = 0.0;
    NumberOrName rate_ = 0.0;
    NumberOrName repeatCount_ = 0.0;
    NumberOrName startTime_ = 0.0;
};

}  // namespace qelcos
