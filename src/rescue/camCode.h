#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Moves its object (the camera) to the anchor `pos1` in 0.7 s when the scene starts.
class camCode final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<camCode>& info);

    static constexpr double kMoveSeconds = 0.7;

    engine::Ref<engine::Transform> pos1;

protected:
    void onStart() override;
};
