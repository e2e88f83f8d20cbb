/*
 * Turns a component field that names no existing asset into one scene-format error in the app's
 * log and returns nothing, so the caller carries on.
 */
#include "platform/render/AssetNameError.h"
#include "platform/core/PrintableText.h"

#include <string>

#include "platform/core/App.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"

namespace engine {

void logUnknownAsset(Component& component, std::string_view field, std::string_view kind, std::string_view name) {
    SceneManager& scenes = component.app().scenes();
    // The scene's file is asked for only while a scene is current.
    const std::string file = scenes.hasCurrentScene() ? scenes.currentFile() : std::string("(no scene)");
    component.app().log().error(
        formatSceneError(file, "", component.object().path(), component.className(), field,
                         "no " + std::string(kind) + " is named " + quotedText(std::string(name))));
}

}  // namespace engine
