/*
 * Ties the shell's component classes to the names scene files use; a C++ class can be renamed
 * freely, but changing its string would break scenes naming it.
 */
#include "shell/ShellClasses.h"

#include "platform/core/ClassRegistry.h"
#include "shell/CanvasTovik.h"
#include "shell/FrameRate.h"
#include "shell/Manager.h"
#include "shell/ProgressBar.h"
#include "shell/SceneOpener.h"
#include "shell/UiManager.h"

void registerShellClasses(engine::ClassRegistry& registry) {
    registry.add<FrameRate>("FrameRate");
    registry.add<Manager>("Manager");
    registry.add<UiManager>("UiManager");
    registry.add<CanvasTovik>("CanvasTovik");
    registry.add<ProgressBar>("ProgressBar");
    registry.add<SceneOpener>("SceneOpener");
}
