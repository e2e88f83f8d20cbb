#pragma once
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class ClipPlayer;
class Collider;
}  // namespace engine

// Scissors that glide by themselves along the nodes of one path (the children of `paths[0]`) from
// the first frame, and let go every piece carrying MainJoints that they touch. They come to rest
// at the path's last node.
class MakasPath3d final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<MakasPath3d>& info);

    static constexpr float kReachDistance = 0.01f;
    static constexpr float kGlideRate = 10.0f;  // the fraction of the way closed per second

    std::vector<engine::Ref<engine::Transform>> paths;
    engine::Ref<engine::Transform> currentNode;
    engine::Ref<engine::ClipPlayer> currentCloth;  // read by nothing
    int nextNode = 0;

protected:
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};
