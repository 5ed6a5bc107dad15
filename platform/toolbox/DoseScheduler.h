#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qelcos {
class ZBCOSAPI;
}

/// What a dose and the compile service exchange.
namespace kestro::compiler {

/// Where a component stands in the compiled system: in which of its two lists, and at which position.
struct ODEIndex {
    bool inFirstList = false;
    std::uint64_t position = 0;

    bool operator==(const ODEIndex&) const = default;
};

/// The factors that bring a dose's numbers into the units of the compiled model.
struct DoseUnitConversionFactors {
    double amount = 1;
    double time = 1;
    double rate = 1;
};

namespace Dose {

/// The properties of a dose that a parameter can drive.
enum class Field { Lag, Duration, Amount, Rate, Interval, StartTime, RepeatCount };

inline constexpr std::array kFields{Field::Lag,      Field::Duration,  Field::Amount,     Field::Rate,
                                    Field::Interval, Field::StartTime, Field::RepeatCount};

constexpr const char* getPropertyName(Field field) {
    constexpr std::array names{"LagParameterName", "DurationParameterName", "Amount", "Rate", "Interval", "StartTime",
                               "RepeatCount"};
    return names[static_cast<std::size_t>(field)];
}

/// One value for the dose's target, and perhaps one for each field.
template <class T>
struct ComponentInfo {
    std::array<std::optional<T>, kFields.size()> fields{};
    T target{};

    std::optional<T>& operator[](Field field) { return fields[static_cast<std::size_t>(field)]; }
    const std::optional<T>& operator[](Field field) const { return fields[static_cast<std::size_t>(field)]; }
};

/// Whether the solver starts afresh at each dose.
enum class EventMode { Stop = 0, Continue = 1 };

/// Parallel lists. `rates` is empty for doses that are given at once.
struct DoseList {
    std::vector<double> times;
    std::vector<double> amounts;
    std::vector<double> rates;
};

/// Turns one dose into the list of what is given when. It does not refer to the dose that made it.
class Scheduler {
public:
    Scheduler(std::u16string name, EventMode eventMode, const ComponentInfo<ODEIndex>& indices,
              const ComponentInfo<double>& constants)
        : name_(std::move(name)), eventMode_(eventMode), indices_(indices), constants_(constants) {}
    virtual ~Scheduler() = default;

    /// `values` are the constants, together with the values that stand at the indices.
    virtual DoseList schedule(const ComponentInfo<double>& values) const = 0;

    const std::u16string& getName() const { return name_; }
    EventMode getEventMode() const { return eventMode_; }
    const ComponentInfo<ODEIndex>& getIndices() const { return indices_; }
    const ComponentInfo<double>& getConstants() const { return constants_; }

    /// Reports, as a stacked error, each value that is negative or not finite. True when there is none.
    static bool verifyParameterValues(const ComponentInfo<double>& values, const std::u16string& doseName,
                                      const qelcos::ZBCOSAPI* dose);

private:
    std::u16string name_;
    EventMode eventMode_;
    ComponentInfo<ODEIndex> indices_;
    ComponentInfo<double> constants_;
};

}  // namespace Dose
}  // namespace kestro::compiler
