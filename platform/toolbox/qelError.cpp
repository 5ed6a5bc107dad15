/*
 * Raises user errors at once through the host, or renders stacked ones to text and appends them to
 * the innermost collector.
 */
#include "toolbox/qelError.h"

#include <utility>

namespace {
qel::StackedErrorCollector* innermostCollector = nullptr;
}

void qelError(std::string identifier, const resource_core::BaseMsgID& message) {
    kxErrMsgId(std::move(identifier), message);
}

qel::StackedErrorCollector::StackedErrorCollector() : innermost_(innermostCollector, this) {}

void qelStackedError(qel::StackedMessageSource source, const qelcos::ZBCOSAPI* object,
                     const resource_core::BaseMsgID& message, std::string identifier) {
    // With no collector the report is dropped and its message is not rendered.
    if (innermostCollector)
        innermostCollector->errors.push_back({source, object, std::move(identifier), message.render()});
}
