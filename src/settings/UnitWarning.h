#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/Checks.h"
#include "toolbox/UnitManager.h"

namespace qelcos {

/// Warns unless `units` is empty or measures one of the accepted quantities. Units that cannot be read get
/// the units manager's own warning.
inline void warnUnlessUnitsMeasure(const std::u16string& units, std::initializer_list<QWUnits::Quantity> accepted,
                                   const char* identifier, resource_core::MessageKey<1> message) {
    if (units.empty()) return;
    warnIfRefused([&] {
        const auto quantity = QWUnits::UnitManager::Instance().getQuantityIdxFromCompositionString(units);
        if (std::ranges::find(accepted, quantity) == accepted.end()) kxWarningMsgId(identifier, message(units));
    });
}

}  // namespace qelcos
