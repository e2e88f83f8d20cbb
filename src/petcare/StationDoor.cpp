/*
 * Turns the scene name into a build index and requests that load; a negative index, meaning an
 * unlisted name, is logged and the current scene stays.
 */
#include "petcare/StationDoor.h"

#include "platform/core/App.h"
#include "platform/scene/SceneManager.h"

void StationDoor::Describe(engine::ClassInfo<StationDoor>& info) {
    info.field("sceneName", &StationDoor::sceneName).operation("Open", &StationDoor::Open);
}

void StationDoor::Open() {
    engine::SceneManager& scenes = app().scenes();
    const int index = scenes.buildIndexOf(sceneName);
    if (index < 0) {
        app().log().error("StationDoor: the build list has no scene named \"" + sceneName + "\"");
        return;
    }
    scenes.load(index);
}
