#pragma once

#include <string>
#include <vector>

#include "adt/ScopedValue.h"
#include "host/Errors.h"

namespace qelcos {
class ZBCOSAPI;
}

/// Raises a user error.
[[noreturn]] void qelError(std::string identifier, const resource_core::BaseMsgID& message);

namespace qel {

enum class StackedMessageSource { Expression = 1, Dose = 7 };

struct StackedError {
    StackedMessageSource source;
    const qelcos::ZBCOSAPI* object;
    std::string identifier;
    std::u16string text;
};

/// Collects what `qelStackedError` reports while it lives.
class StackedErrorCollector {
public:
    StackedErrorCollector();

    std::vector<StackedError> errors;

private:
    qelcos::ScopedValue<StackedErrorCollector*> innermost_;
};

}  // namespace qel

/// Records one problem of a verification with the innermost collector, if there is one, and returns.
void qelStackedError(qel::StackedMessageSource source, const qelcos::ZBCOSAPI* object,
                     const resource_core::BaseMsgID& message, std::string identifier);
