#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Sets the world's gravity when its scene is made: gravity outlives scene loads, so a scene that
// needs its own (the station after the rope scene's strong pull) says so.
class SceneGravity final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<SceneGravity>& info);

    engine::vec3 gravity{0.0f, -9.81f, 0.0f};

protected:
    void onCreated() override;
};
