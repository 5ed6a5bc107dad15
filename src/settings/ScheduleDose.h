#pragma once

#include "settings/Dose.h"

namespace qelcos {

/// Gives the amounts of a list at the times of a parallel list, perhaps each at a rate.
class ScheduleDose final : public Dose {
public:
    const char* getType() const override { return "scheduledose"; }
    bcomptype getEnumType() const override { return bcomptype::ScheduleDose; }
    std::unique_ptr<Dose> clone() const override { return std::make_unique<ScheduleDose>(*this); }

    /// Every element must be finite and not negative. That the lengths agree is left to `verify`.
    const std::vector<double>& getAmount() const { return amounts_; }
    void setAmount(std::vector<double> amounts);
    const std::vector<double>& getTime() const { return times_; }
    void setTime(std::vector<double> times);
    const std::vector<double>& getRate() const { return rates_; }
    void setRate(std::vector<double> rates);

    bool hasRateSpecified() const override;
    std::unique_ptr<Scheduler> getDoseScheduler(const ComponentInfo<ODEIndex>& indices,
                                                const std::optional<UnitFactors>& factors) const override;

protected:
    bool verifyNumericProperties() const override;

private:
    std::vector<double> amounts_;
    std::vector<double> times_;
    std::vector<double> rates_;
};

}  // namespace qelcos
