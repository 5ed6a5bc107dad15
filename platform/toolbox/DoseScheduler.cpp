/*
 * Goes through every dose field once and carries on after a bad value, so that one call stacks an
 * error for each of them.
 */
#include "toolbox/DoseScheduler.h"

#include <cmath>

#include "toolbox/qelError.h"

namespace kestro::compiler::Dose {
namespace {

constexpr const char* kCatalogue = "Velorin:DoseScheduler";
CATALOGUE_MESSAGE(InvalidDoseParameterValue,
                  "The parameter that gives the {1} of dose '{0}' has the value {2}. Give it a finite value that is "
                  "not negative.");

}  // namespace

bool Scheduler::verifyParameterValues(const ComponentInfo<double>& values, const std::u16string& doseName,
                                      const qelcos::ZBCOSAPI* dose) {
    bool valid = true;
    for (Field field : kFields) {
        const auto& value = values[field];
        // An absent value passes, and so does zero. The finiteness test is needed for infinity,
        // which `>= 0` alone would accept; NaN fails both.
        if (!value || (std::isfinite(*value) && *value >= 0)) continue;
        qelStackedError(qel::StackedMessageSource::Dose, dose,
                        InvalidDoseParameterValue(doseName, getPropertyName(field), *value),
                        "Velorin:InvalidDoseParameterValue");
        valid = false;
    }
    return valid;
}

}  // namespace kestro::compiler::Dose
