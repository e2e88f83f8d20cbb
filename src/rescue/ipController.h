#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Turns its object about its local x axis every frame by the target's world depth (z), in
// degrees per frame whatever the frame's duration.
class ipController final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<ipController>& info);

    engine::Ref<engine::Transform> Target;
    engine::vec3 dirslow{0.0f};  // read by nothing
    float val = 0.0f;            // the target's depth this frame: the turn in degrees
    float TransfX = 0.0f;        // written every frame, read by nothing
    float TargetX = 0.0f;        // written every frame, read by nothing

protected:
    void onFrame() override;
};
