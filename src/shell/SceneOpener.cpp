/*
 * Looks a scene name up in the build list and loads it by index; an unknown name is logged and no
 * load is requested.
 */
#include "shell/SceneOpener.h"

#include "platform/core/App.h"
#include "platform/scene/SceneManager.h"

void SceneOpener::Describe(engine::ClassInfo<SceneOpener>& info) { info.operation("Open", &SceneOpener::Open); }

void SceneOpener::Open(const std::string& sceneName) {
    engine::SceneManager& scenes = app().scenes();
    const int index = scenes.buildIndexOf(sceneName);
    if (index < 0) {
        app().log().error("SceneOpener.Open: the build list has no scene \"" + sceneName + "\"");
        return;
    }
    scenes.load(index);
}
