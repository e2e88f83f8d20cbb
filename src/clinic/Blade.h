#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Trails a razor object, lagging behind it, and tilts its up axis away from it in the y-z plane.
class Blade final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Blade>& info);

    engine::Ref<engine::SceneObject> razor;
    engine::Ref<engine::SceneObject> particle;  // read by nothing

protected:
    void onFrame() override;
};
