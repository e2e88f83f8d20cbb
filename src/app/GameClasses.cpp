#include "app/GameClasses.h"

#include "shell/ShellClasses.h"

void registerGameClasses(engine::ClassRegistry& registry) { registerShellClasses(registry); }
