/*
 * Turns bool parameters into a blended pose of blend-shape weights and local rotations. Binding
 * gathers one channel for each distinct shape index or rotation path the states use and records
 * its rest value; a transition then sets where each channel starts and ends, and applyPose writes
 * the mix. On start, binding comes before the first pose, so that rest values are read from the
 * untouched object. After that, each frame chooses a state, starts a transition if the choice
 * changed, and moves the running one forward.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/render/AssetNameError.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TransformPath.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// Searches depth first, testing an object before its children, so a renderer deep under the first
// child wins over one directly on the second child.
SkinnedMeshRenderer* firstSkinnedRenderer(Transform& root) {
    if (auto* found = root.object().getComponent<SkinnedMeshRenderer>()) return found;
    for (Transform* child : root.children()) {
        if (auto* found = firstSkinnedRenderer(*child)) return found;
    }
    return nullptr;
}

}  // namespace

void Animator::Describe(ClassInfo<Animator>& info) {
    info.assetField("controller", &Animator::controllerName, "animator")
        .field("parameters", &Animator::parameters)
        .field("transitionTime", &Animator::transitionTime)
        .field("renderer", &Animator::renderer);
}

// Returns the first match or -1. The index also addresses values_, which may be shorter than
// parameters, because names can be put into the public list without a value; callers must resize
// or check the bounds.
int Animator::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::addParameter(std::string name, bool value) {
    if (const int existing = parameterIndex(name); existing >= 0) {
        // Brings values_ up to the length of the name list before indexing; the entries added are
        // false.
        values_.resize(parameters.size(), false);
        values_[static_cast<size_t>(existing)] = value;
        return;
    }
    parameters.push_back(std::move(name));
    values_.resize(parameters.size(), false);
    values_.back() = value;
}

bool Animator::hasParameter(std::string_view name) const { return parameterIndex(name) >= 0; }

void Animator::setBool(std::string_view name, bool value) {
    const int index = parameterIndex(name);
    if (index < 0) {
        app().log().warning("animator on \"" + object().path() + "\" has no parameter \"" + std::string(name) + "\"");
        return;
    }
    values_.resize(parameters.size(), false);
    values_[static_cast<size_t>(index)] = value;
}

bool Animator::getBool(std::string_view name) const {
    const int index = parameterIndex(name);
    if (index < 0) {
        app().log().warning("animator on \"" + object().path() + "\" has no parameter \"" + std::string(name) + "\"");
        return false;
    }
    // A const read cannot grow values_, so a parameter without an entry yet reads as false.
    return static_cast<size_t>(index) < values_.size() && values_[static_cast<size_t>(index)];
}

void Animator::addState(AnimatorState state) {
    states_.push_back(std::move(state));
    // Makes the next advance bind again and pick up the new state's channels. Existing channels
    // keep their rest values, and current_ stays valid because states are only appended.
    bound_ = false;
}

const std::string& Animator::currentState() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

int Animator::chooseState() const {
    for (size_t s = 0; s < states_.size(); ++s) {
        // An empty condition list holds. An unknown parameter counts as false without a warning,
        // so a condition that wants false on it is met. With states "run" (moving is true) and
        // "idle" (no conditions), moving being false selects index 1.
        const bool holds = std::all_of(
            states_[s].conditions.begin(), states_[s].conditions.end(), [this](const AnimatorCondition& condition) {
                const int index = parameterIndex(condition.parameter);
                const bool value =
                    index >= 0 && static_cast<size_t>(index) < values_.size() && values_[static_cast<size_t>(index)];
                return value == condition.value;
            });
        if (holds) return static_cast<int>(s);
    }
    return -1;
}

// Every channel any state drives, with its value from before the first frame as its rest value.
void Animator::bindChannels() {
    // Targets that cannot be resolved are warned about and skipped; they are not tried again until
    // addState clears this flag.
    bound_ = true;
    if (!renderer) renderer = Ref<SkinnedMeshRenderer>(firstSkinnedRenderer(transform()));
    SkinnedMeshRenderer* skinned = renderer.get();
    if (skinned) skinned->mesh();  // resolves a mesh named but not yet looked up
    const Mesh* mesh = skinned ? skinned->sourceMesh().get() : nullptr;
    for (const AnimatorState& state : states_) {
        for (const BlendShapeTarget& target : state.blendShapes) {
            // A name takes precedence over the index. beginTransition resolves targets in the same
            // way, and the two must agree, or a target would find no channel.
            const int index = target.shape.empty() ? target.index : (mesh ? mesh->blendShapeIndex(target.shape) : -1);
            if (index < 0 || !skinned || index >= skinned->blendShapeCount()) {
                app().log().warning("animator on \"" + object().path() + "\", state \"" + state.name +
                                    "\": no blend shape " +
                                    (target.shape.empty() ? std::to_string(target.index) : "\"" + target.shape + "\""));
                continue;
            }
            // Several states may drive the same shape but share one channel. Skipping known ones
            // also matters when binding again: the current weight may then be part of an
            // animation, not the rest value.
            const bool known = std::any_of(shapes_.begin(), shapes_.end(),
                                           [index](const ShapeChannel& channel) { return channel.index == index; });
            if (!known) {
                const float rest = skinned->blendShapeWeight(index);
                // Starting and ending at rest keeps a new channel still until a transition gives
                // it a target.
                shapes_.push_back({index, rest, rest, rest});
            }
        }
        for (const RotationTarget& target : state.rotations) {
            const bool known =
                std::any_of(rotations_.begin(), rotations_.end(),
                            [&target](const RotationChannel& channel) { return channel.path == target.path; });
            if (known) continue;
            Transform* found = findDescendant(transform(), target.path);
            if (!found) {
                app().log().warning("animator on \"" + object().path() + "\", state \"" + state.name +
                                    "\": no object at \"" + target.path + "\"");
                continue;
            }
            const quat rest = found->localRotation();
            rotations_.push_back({target.path, Ref<Transform>(found), rest, rest, rest});
        }
    }
}

void Animator::beginTransition(int state, bool immediately) {
    current_ = state;
    // Targets: the state's values, or the rest values for channels it does not drive.
    SkinnedMeshRenderer* skinned = renderer.get();
    for (ShapeChannel& channel : shapes_) {
        // Starting from the weight as it is now lets a transition interrupt another without a
        // jump.
        channel.from = skinned ? skinned->blendShapeWeight(channel.index) : channel.rest;
        channel.to = channel.rest;
    }
    for (RotationChannel& channel : rotations_) {
        channel.from = channel.target ? channel.target->localRotation() : channel.rest;
        channel.to = channel.rest;
    }
    // With -1, when no state holds, the targets stay at rest and the pose blends back to it.
    if (state >= 0) {
        const AnimatorState& target = states_[static_cast<size_t>(state)];
        const Mesh* mesh = skinned ? skinned->sourceMesh().get() : nullptr;
        for (const BlendShapeTarget& shape : target.blendShapes) {
            const int index = shape.shape.empty() ? shape.index : (mesh ? mesh->blendShapeIndex(shape.shape) : -1);
            for (ShapeChannel& channel : shapes_) {
                // Limits the weight to 0 to 100, so 130 becomes 100. If a state lists the same
                // shape twice, the later entry wins.
                if (channel.index == index) channel.to = std::clamp(shape.weight, 0.0f, 100.0f);
            }
        }
        for (const RotationTarget& rotation : target.rotations) {
            for (RotationChannel& channel : rotations_) {
                if (channel.path == rotation.path) channel.to = quatFromEuler(rotation.eulerDegrees);
            }
        }
    }
    transitionElapsed_ = 0.0;
    // A negative transition time counts as zero. A zero length also makes advance return early, so
    // it never divides by zero.
    transitionLength_ = immediately ? 0.0 : std::max(0.0, static_cast<double>(transitionTime));
    applyPose(immediately || transitionLength_ <= 0.0 ? 1.0f : 0.0f);
}

void Animator::applyPose(float t) {
    if (SkinnedMeshRenderer* skinned = renderer.get()) {
        for (const ShapeChannel& channel : shapes_) {
            // From 20 to 80 at t = 0.25 gives 35.
            skinned->setBlendShapeWeight(channel.index, channel.from + (channel.to - channel.from) * t);
        }
    }
    for (const RotationChannel& channel : rotations_) {
        // A target that no longer exists is skipped. slerp turns at an even rate along the shorter
        // arc.
        if (channel.target) channel.target->setLocalRotation(glm::slerp(channel.from, channel.to, t));
    }
}

void Animator::advance(double seconds) {
    if (!bound_) bindChannels();
    const int chosen = chooseState();
    // Staying in the same state does not restart its blend.
    if (chosen != current_) beginTransition(chosen, false);
    // Once a blend is finished no pose is written, so changes made elsewhere to weights or
    // rotations last until the next transition.
    if (transitionElapsed_ >= transitionLength_) return;
    // The frame that starts a transition also counts towards it: with a length of 0.25 and a frame
    // of 0.05, t is already 0.2. Negative time is ignored.
    transitionElapsed_ += std::max(seconds, 0.0);
    // Frame durations add up with rounding; within the time tolerance the transition is done.
    if (transitionElapsed_ + kTimeTolerance >= transitionLength_) transitionElapsed_ = transitionLength_;
    applyPose(static_cast<float>(transitionElapsed_ / transitionLength_));
}

void Animator::onCreated() {
    if (controllerName.empty()) return;
    const AnimatorControllerPtr controller = app().module<RenderAssets>().animatorController(controllerName);
    if (!controller) {
        logUnknownAsset(*this, "controller", "animator", controllerName);
        return;
    }
    for (const std::string& parameter : controller->parameters) {
        // Calling addParameter for an existing name would reset its value to false, so names
        // already present are left alone.
        if (!hasParameter(parameter)) addParameter(parameter);
    }
    for (const AnimatorState& state : controller->states) addState(state);
    // A time given by the controller replaces the one set on the component.
    if (controller->transitionTime) transitionTime = *controller->transitionTime;
}

void Animator::onStart() {
    values_.resize(parameters.size(), false);
    bindChannels();
    // Sets the chosen pose in full at once, so the first frame does not blend in from rest.
    beginTransition(chooseState(), true);
}

void Animator::onFrame() { advance(app().time().deltaTime()); }

}  // namespace engine
