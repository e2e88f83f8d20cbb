#include "shell/ShellClasses.h"

#include "platform/core/ClassRegistry.h"
#include "shell/FrameRate.h"

void registerShellClasses(engine::ClassRegistry& registry) { registry.add<FrameRate>("FrameRate"); }
