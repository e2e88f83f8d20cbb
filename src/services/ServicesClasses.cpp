/*
 * Adds the four service components to the class registry, each under its own class name; another
 * component here needs its own line.
 */
#include "services/ServicesClasses.h"

#include "platform/core/ClassRegistry.h"
#include "services/AdsButtons.h"
#include "services/AdsManager_A.h"
#include "services/CoinReward.h"
#include "services/EventVariables.h"

void registerServicesClasses(engine::ClassRegistry& registry) {
    registry.add<AdsManager_A>("AdsManager_A");
    registry.add<EventVariables>("EventVariables");
    registry.add<AdsButtons>("AdsButtons");
    registry.add<CoinReward>("CoinReward");
}
