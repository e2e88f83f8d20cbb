#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

struct FieldDescriptor;

// A sound of the scene: which clip, how loud and high, whether it loops, and what starts it. The
// scene decides where sounds go by placing these and choosing their triggers, so game classes
// need not know of sound:
// - `playOnEnable`: when the source becomes enabled and active (a panel opens, a tool is shown);
// - `playOnHide`: when its object's own active flag goes off (a target done; not when a parent
//   hides it, nor when its scene goes);
// - `whileMoving`: while its object moves or turns against its parent. A loop sounds while it
//   moves; a clip that does not loop plays as the movement starts and, with an `interval`, again
//   every interval while it goes on;
// - `whilePressed`: while the finger is down, in the same way;
// - `interval` alone: every interval seconds while enabled and active;
// - `watch` and `watchField`: when that field (bool, whole number or number) of that component
//   changes, rises or falls (`watchChange`): a rope's "can be cut" flag falling, a body that stops
//   being kinematic;
// - the operations `Play`, `Stop` and `PlayOnce` (a clip by name): for buttons and delayed calls.
// A loop that a stroke started ends with that stroke (when the finger lifts), and with the source
// (disabled, or destroyed with its scene); a clip that does not loop plays out. Repeats vary their
// pitch and volume by up to `variation`. `vibration` buzzes the phone (milliseconds) at each start.
class AudioSource final : public Component {
public:
    static void Describe(ClassInfo<AudioSource>& info);

    enum class Change { Any, Rises, Falls };

    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int priority = 0;
    float variation = 0.05f;
    float delay = 0.0f;
    int vibration = 0;
    bool playOnEnable = false;
    bool playOnHide = false;
    bool whileMoving = false;
    bool whilePressed = false;
    float interval = 0.0f;
    Ref<Component> watch;
    std::string watchField;
    Change watchChange = Change::Any;

    // Starts the clip (a loop only when it is not sounding already).
    void Play();
    // Stops the loop this source is sounding.
    void Stop();
    // Plays `clipName` once, at this source's volume and pitch (a button's click).
    void PlayOnce(const std::string& clipName);

    bool loopSounding() const;
    // What the triggers see of the object's pose (for tests): whether it moved in the last step.
    bool moving() const { return moving_; }

    // How long a still object still counts as moving: tweens slow to a crawl at their end.
    static constexpr double kRestSeconds = 0.1;
    static constexpr float kLongestInterval = 60.0f;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onAfterFrame() override;
    void onDestroyed() override;

private:
    uint32_t start(ClipId id, bool looping, bool withVibration);
    void stopLoop();
    void followMotion(double now);
    void followPress();
    void followInterval(double seconds);
    void followWatch();
    double watchedValue() const;
    bool poseChanged();

    ClipId clipId_ = kNoClip;
    uint32_t loopHandle_ = 0;
    bool loopOfStroke_ = false;  // the loop began while the finger was down
    bool heldBack_ = false;      // a stroke's loop ended with the stroke: wait for rest or a new press
    bool moving_ = false;
    double lastMoved_ = -1.0;
    double sinceRepeat_ = 0.0;
    vec3 lastPosition_{0.0f};
    quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool poseKnown_ = false;
    const FieldDescriptor* watched_ = nullptr;
    double lastWatched_ = 0.0;
    bool watchKnown_ = false;
    bool pressedBefore_ = false;
};

}  // namespace engine
