#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// A way between the clinic and the station: its button binding calls Open, which loads the scene
// of the build list named `sceneName` at the end of the frame.
class StationDoor final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<StationDoor>& info);

    std::string sceneName;

    void Open();
};
