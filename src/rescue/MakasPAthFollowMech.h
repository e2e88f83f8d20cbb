#pragma once
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Clip.h"

namespace engine {
class ClipPlayer;
class Collider;
}  // namespace engine

// Scissors that run along a series of paths while the pointer is held. Each path is an object
// whose children, in order, are its nodes; only the current path is shown. The scissors glide in
// the horizontal plane at their own height from node to node, turning towards the next one. At
// the end of path i the garment plays clip i at triple speed and the scissors pause for 0.5 s;
// after the last path the run is finished completely and they stay still. Touching an object named
// "Finisher" or "PerfectFinisher" sets that flag and nothing else.
class MakasPAthFollowMech final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<MakasPAthFollowMech>& info);

    // Closer than this in the horizontal plane, the scissors stand on their node.
    static constexpr float kReachDistance = 0.01f;
    // Each frame they close this fraction of the way per second (clamped to the whole way).
    static constexpr float kFollowRate = 20.0f;
    static constexpr float kClipSpeed = 3.0f;
    static constexpr double kPathChangePause = 0.5;

    engine::Ref<engine::Transform> startPoint;
    std::vector<engine::Ref<engine::Transform>> paths;
    engine::Ref<engine::Transform> currentNode;
    bool isFinished = false;
    bool isPerfectlyFinished = false;
    std::vector<std::string> clips;  // names from the scene's "clips"; clip i plays when path i is cut
    bool isCutting = false;          // the pointer is held this frame: the scissors move only then
    engine::vec3 oldPos{0.0f};       // read by nothing
    int pathindex = 0;
    bool isFinishedCompletely = false;
    bool isChangingPath = false;
    engine::Ref<engine::ClipPlayer> kiyafetAnim;  // the garment's clip player

    void ChangePath();
    void CahngePathFinish();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void follow(float frameSeconds);
    engine::Transform* path(int index) const;
    // Hides every path and shows path `index`, if there is one.
    void showOnly(int index);

    std::vector<engine::ClipPtr> clipAssets_;  // `clips` looked up when created
};
