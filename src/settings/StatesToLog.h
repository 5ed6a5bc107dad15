#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "settings/QuantityList.h"

namespace qelcos {

/// While this feature is on, compartments can be logged like species and parameters.
inline constexpr const char* kCompartmentsInStatesToLogFeature = "KestroCompartmentsInStatesToLog";

/// What a simulation records: every state (the default), some quantities, or names that are yet to be resolved.
class StatesToLog {
public:
    using Names = std::vector<std::u16string>;

    StatesToLog() = default;
    explicit StatesToLog(QuantityList quantities) : value_(std::move(quantities)) {}
    explicit StatesToLog(Names names) : value_(std::move(names)) {}

    bool isAll() const { return std::holds_alternative<std::monostate>(value_); }

    /// Each is null when the value has another form.
    const QuantityList* getComponents() const { return std::get_if<QuantityList>(&value_); }
    QuantityList* getComponents() { return std::get_if<QuantityList>(&value_); }
    const Names* getNames() const { return std::get_if<Names>(&value_); }

    /// Takes every entry of these quantities out of a list of quantities, and keeps the order of the rest.
    /// Raises `std::bad_variant_access`, and changes nothing, while the value has another form.
    void removeStatesToLog(std::span<const QuantityComponent* const> quantities) {
        QuantityList& list = std::get<QuantityList>(value_);
        for (const QuantityComponent* quantity : quantities) {
            while (list.remove(*quantity)) {
            }
        }
    }

    bool operator==(const StatesToLog&) const = default;

private:
    std::variant<std::monostate, QuantityList, Names> value_;
};

}  // namespace qelcos
