#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/AnimatorState.h"

namespace engine {

class SkinnedMeshRenderer;

// Bool parameters choose a state; the state's pose (blend-shape weights of a skinned mesh
// renderer, local rotations of descendants) is blended in linearly over `transitionTime`.
//
// Each frame the animator takes the first state, in the order added, whose conditions all hold
// (a state without conditions always holds, so it belongs last as the default). When that is not
// the current state, a transition starts from the pose as it is at that moment. Before the first
// frame the chosen state's pose is set at once.
class Animator : public Component {
public:
    static void Describe(ClassInfo<Animator>& info);

    // "controller": a set-up from the scene's "animators" section; its parameters and states are
    // added when the animator is created, and its transition time, if it gives one, is used.
    std::string controllerName;
    std::vector<std::string> parameters;  // "parameters": bool parameter names, all false at first
    float transitionTime = 0.25f;         // "transitionTime", seconds of game time
    // "renderer": the skinned mesh renderer whose blend shapes the states drive; when none is
    // set, the first one on this object or its descendants.
    Ref<SkinnedMeshRenderer> renderer;

    void addParameter(std::string name, bool value = false);
    bool hasParameter(std::string_view name) const;
    // Setting a parameter the animator does not have logs a warning and changes nothing.
    void setBool(std::string_view name, bool value);
    // false (and a warning) for a parameter the animator does not have.
    bool getBool(std::string_view name) const;

    void addState(AnimatorState state);
    const std::vector<AnimatorState>& states() const { return states_; }
    // The name of the state the animator is in or moving to; empty before the first frame or
    // when no state holds.
    const std::string& currentState() const;
    bool inTransition() const { return transitionElapsed_ < transitionLength_; }

    // Chooses the state and advances the blend by `seconds`; the frame callback calls it.
    void advance(double seconds);

protected:
    void onCreated() override;
    void onStart() override;
    void onFrame() override;

private:
    struct ShapeChannel {
        int index = -1;
        float rest = 0.0f, from = 0.0f, to = 0.0f;
    };
    struct RotationChannel {
        std::string path;
        Ref<Transform> target;
        quat rest{1, 0, 0, 0}, from{1, 0, 0, 0}, to{1, 0, 0, 0};
    };

    void bindChannels();
    int chooseState() const;
    void beginTransition(int state, bool immediately);
    void applyPose(float t);
    int parameterIndex(std::string_view name) const;

    std::vector<bool> values_;
    std::vector<AnimatorState> states_;
    std::vector<ShapeChannel> shapes_;
    std::vector<RotationChannel> rotations_;
    bool bound_ = false;
    int current_ = -1;
    double transitionElapsed_ = 0.0;
    double transitionLength_ = 0.0;
};

}  // namespace engine
