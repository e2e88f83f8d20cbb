#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// Opens a scene of the build list by name, for buttons: the clinic's control that opens the
// tailor scene, and the tailor scene's way back. The saved level is left as it is.
class SceneOpener final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<SceneOpener>& info);

    // Loads the scene named `sceneName` at the end of the frame; an unknown name is logged.
    void Open(const std::string& sceneName);
};
