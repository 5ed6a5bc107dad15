/*
 * Lets events out only while one shared switch, off at first, is on and no rollback runs.
 */
#include "toolbox/VelorinSendEvents.h"

#include "toolbox/TransactionManager.h"

VelorinSendEvents& VelorinSendEvents::Instance() {
    static VelorinSendEvents instance;
    return instance;
}

bool VelorinSendEvents::JSEventsAllowed() const {
    return enabled_ && !qelcos::TransactionFramework::TransactionManager::getInstance().isRollingBack();
}
