/*
 * Adds each demo component type to the given registry under a text name equal to its class name.
 */
#include "app/demo/DemoClasses.h"

#include "app/demo/Blinker.h"
#include "app/demo/Bobber.h"
#include "app/demo/Spinner.h"
#include "app/demo/TickCounter.h"
#include "platform/core/ClassRegistry.h"

void registerDemoClasses(engine::ClassRegistry& registry) {
    registry.add<Spinner>("Spinner");
    registry.add<Bobber>("Bobber");
    registry.add<Blinker>("Blinker");
    registry.add<TickCounter>("TickCounter");
}
