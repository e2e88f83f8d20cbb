#include "app/GameClasses.h"

#include "app/demo/DemoClasses.h"
#include "shell/ShellClasses.h"

void registerGameClasses(engine::ClassRegistry& registry) {
    registerShellClasses(registry);
    registerDemoClasses(registry);
}
