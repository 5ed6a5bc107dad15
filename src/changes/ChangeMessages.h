#pragma once

#include "core/Messages.h"

namespace Velorin::bmodel {

CATALOGUE_MESSAGE(ZB_INTERNAL_JS_EVENT_ERROR,
                  "The user interface failed on the event '{0}'{1} and may be out of date. Reopen it. {2}");

}  // namespace Velorin::bmodel
