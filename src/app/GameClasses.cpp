#include "app/GameClasses.h"

#include "app/demo/DemoClasses.h"
#include "clinic/ClinicClasses.h"
#include "rescue/RescueClasses.h"
#include "shell/ShellClasses.h"

void registerGameClasses(engine::ClassRegistry& registry) {
    registerShellClasses(registry);
    registerClinicClasses(registry);
    registerRescueClasses(registry);
    registerDemoClasses(registry);
}
