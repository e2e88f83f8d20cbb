#include "services/ServicesClasses.h"

#include "platform/core/ClassRegistry.h"
#include "services/AdsManager_A.h"
#include "services/EventVariables.h"

void registerServicesClasses(engine::ClassRegistry& registry) {
    registry.add<AdsManager_A>("AdsManager_A");
    registry.add<EventVariables>("EventVariables");
}
