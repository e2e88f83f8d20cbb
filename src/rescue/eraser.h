#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Collider;
}

// Fades out the particles of the object that last entered its trigger: the budget `tmp` starts at
// 50 on each contact and falls by 5 a second, and it caps that object's particle system. A
// budget below zero counts as zero.
class eraser final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<eraser>& info);

    engine::Ref<engine::SceneObject> temp_obj;
    float tmp = 50.0f;

protected:
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};
