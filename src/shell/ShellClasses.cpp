#include "shell/ShellClasses.h"

#include "platform/core/ClassRegistry.h"
#include "shell/CanvasTovik.h"
#include "shell/FrameRate.h"
#include "shell/UiManager.h"

void registerShellClasses(engine::ClassRegistry& registry) {
    registry.add<FrameRate>("FrameRate");
    registry.add<UiManager>("UiManager");
    registry.add<CanvasTovik>("CanvasTovik");
}
