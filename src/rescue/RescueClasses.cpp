#include "rescue/RescueClasses.h"

#include "platform/core/ClassRegistry.h"

void registerRescueClasses(engine::ClassRegistry& registry) { (void)registry; }
