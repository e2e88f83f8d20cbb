/*
 * Turns triggers in the scene into sounds of the App's AudioSystem. onCreated resolves the clip
 * name and the watched field once; from then on onAfterFrame polls motion, press or interval, and
 * the watched field besides, while the enable and disable hooks and the operations act directly.
 * Whatever starts a sound goes through start(), which applies volume, pitch, variation and delay.
 * Only a loop's handle is kept, in loopHandle_, where 0 means no loop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/App.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/AssetNameError.h"
#include "platform/time/Time.h"

namespace engine {

namespace {

// Smaller changes of pose from one step to the next are not movement (the end of an easing).
constexpr float kStillDistance = 1e-5f;
// |dot| of two unit quaternions is the cosine of half the turn: 1 - cos(a/2) = 1e-7 gives an a of
// about 0.0009 radians.
constexpr float kStillTurn = 1e-7f;  // 1 - |dot| of the rotations: about 0.05 degrees

// The field `name` of `component` that a watch can follow (a bool, whole number or number);
// nullptr, with `problem`, when there is none.
const FieldDescriptor* watchable(const Component& component, const std::string& name, std::string* problem) {
    const FieldDescriptor* field = component.classInfo().findField(name);
    if (!field) {
        *problem = "the " + component.className() + " has no field \"" + name + "\"";
        return nullptr;
    }
    const bool number =
        field->kind == FieldKind::Bool || field->kind == FieldKind::Int || field->kind == FieldKind::Float;
    if (!number || field->isList) {
        *problem = "field \"" + name + "\" of the " + component.className() + " is not a bool or a number";
        return nullptr;
    }
    return field;
}

std::string watchProblem(const AudioSource& source) {
    if (source.watchField.empty()) return "";
    if (!source.watch) return "names a field but \"watch\" names no component";
    std::string problem;
    watchable(*source.watch, source.watchField, &problem);
    return problem;
}

}  // namespace

void AudioSource::Describe(ClassInfo<AudioSource>& info) {
    info.assetField("clip", &AudioSource::clip, "sound")
        .field("volume", &AudioSource::volume)
        .atLeast(0.0f)
        .atMost(1.0f)
        .field("pitch", &AudioSource::pitch)
        .atLeast(0.25f)
        .atMost(4.0f)
        .field("loop", &AudioSource::loop)
        .field("priority", &AudioSource::priority)
        .field("variation", &AudioSource::variation)
        .atLeast(0.0f)
        .atMost(0.5f)
        .field("delay", &AudioSource::delay)
        .atLeast(0.0f)
        .atMost(60.0f)
        .field("vibration", &AudioSource::vibration)
        .atLeast(0)
        .atMost(1000)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .field("playOnHide", &AudioSource::playOnHide)
        .field("whileMoving", &AudioSource::whileMoving)
        .field("whilePressed", &AudioSource::whilePressed)
        .field("interval", &AudioSource::interval)
        .atLeast(0.0f)
        .atMost(kLongestInterval)
        .field("watch", &AudioSource::watch)
        .field("watchField", &AudioSource::watchField)
        .enumField("watchChange", &AudioSource::watchChange,
                   {{"Any", Change::Any}, {"Rises", Change::Rises}, {"Falls", Change::Falls}})
        .operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop)
        .operation("PlayOnce", &AudioSource::PlayOnce)
        .check("watchField", watchProblem);
}

void AudioSource::onCreated() {
    const SoundBank& bank = app().module<AudioSystem>().sounds();
    clipId_ = bank.find(clip);
    // An empty clip is allowed (a source may only vibrate), and an empty bank could find no name,
    // so neither is reported.
    if (clipId_ == kNoClip && !clip.empty() && !bank.empty()) logUnknownAsset(*this, "clip", "sound", clip);
    if (const std::string problem = watchProblem(*this); !problem.empty())
        app().log().error(object().path() + ": AudioSource, field \"watchField\": " + problem);
    else if (watch && !watchField.empty())
        watched_ = watch->classInfo().findField(watchField);
    interval = std::clamp(interval, 0.0f, kLongestInterval);
}

void AudioSource::onEnabled() {
    // The pose from before a disable is forgotten, so a move made while the source was off is not
    // taken for motion.
    poseKnown_ = false;
    moving_ = false;
    lastMoved_ = -1.0;
    sinceRepeat_ = 0.0;
    heldBack_ = false;
    pressedBefore_ = app().input().pointerHeld();
    if (playOnEnable) Play();
}

void AudioSource::onDisabled() {
    stopLoop();
    // Only the object's own switch: a parent hidden, or a scene unloaded, is no event of its own.
    if (playOnHide && !object().activeSelf()) start(clipId_, false, true);
}

void AudioSource::onDestroyed() { stopLoop(); }

void AudioSource::Play() {
    // A second loop would overwrite loopHandle_ and leave the first one sounding with no way to
    // stop it from here.
    if (loop && loopSounding()) return;
    const uint32_t handle = start(clipId_, loop, true);
    if (loop) {
        loopHandle_ = handle;
        loopOfStroke_ = false;
    }
}

void AudioSource::Stop() { stopLoop(); }

void AudioSource::PlayOnce(const std::string& clipName) {
    const ClipId id = app().module<AudioSystem>().sounds().find(clipName);
    if (id == kNoClip) {
        app().log().warning(object().path() + ": AudioSource.PlayOnce: no sound is named \"" + clipName + "\"");
        return;
    }
    start(id, false, false);
}

bool AudioSource::loopSounding() const { return loopHandle_ != 0 && app().module<AudioSystem>().sounding(loopHandle_); }

// The variation is drawn twice, so volume and pitch vary independently: volume 0.8 with variation
// 0.05 lands between about 0.76 and 0.84. Returns 0 when there is no clip or the system refuses
// the sound, which the loop code reads as no loop.
uint32_t AudioSource::start(ClipId id, bool looping, bool withVibration) {
    AudioSystem& audio = app().module<AudioSystem>();
    PlayOptions options;
    options.volume = std::clamp(volume * audio.vary(variation), 0.0f, 1.0f);
    options.pitch = pitch * audio.vary(variation);
    options.loop = looping;
    options.priority = priority;
    options.delay = delay;
    options.vibration = withVibration ? vibration : 0;
    if (id == kNoClip) {
        // No clip (or none by that name): the buzz still comes.
        if (options.vibration > 0) audio.vibrate(options.vibration);
        return 0;
    }
    return audio.play(id, options);
}

void AudioSource::stopLoop() {
    if (loopHandle_ == 0) return;
    app().module<AudioSystem>().stop(loopHandle_);
    loopHandle_ = 0;
}

void AudioSource::onAfterFrame() {
    // A loop the pool cut off for a more important sound is over.
    if (loopHandle_ != 0 && !loopSounding()) loopHandle_ = 0;
    const double now = app().time().time();
    // Motion wins over press, and both over a bare interval, which then only paces their repeats.
    // The watch is independent and can start the clip in the same step.
    if (whileMoving)
        followMotion(now);
    else if (whilePressed)
        followPress();
    else if (interval > 0.0f)
        followInterval(app().time().deltaTime());
    if (watched_) followWatch();
}

// Compares the local pose with the one from the previous call and stores the new one either way,
// so a drift that stays below both thresholds in each step never adds up to a movement. The first
// call after enabling only records. fabs makes q and -q, which are the same rotation, count as
// equal.
bool AudioSource::poseChanged() {
    const Transform& t = transform();
    const vec3 position = t.localPosition();
    const quat rotation = t.localRotation();
    const bool changed = poseKnown_ && (glm::length(position - lastPosition_) > kStillDistance ||
                                        1.0f - std::fabs(glm::dot(rotation, lastRotation_)) > kStillTurn);
    lastPosition_ = position;
    lastRotation_ = rotation;
    poseKnown_ = true;
    return changed;
}

void AudioSource::followMotion(double now) {
    const bool wasMoving = moving_;
    const bool moved = poseChanged();
    if (moved) lastMoved_ = now;
    // Movement last seen at 2.00 s still counts at 2.10 s, so a shorter pause neither stops the
    // loop nor makes a one-shot start anew.
    moving_ = lastMoved_ >= 0.0 && now - lastMoved_ <= kRestSeconds + kTimeTolerance;
    const Input& input = app().input();
    const bool held = input.pointerHeld();
    if (input.pointerWentDown() || !moving_) heldBack_ = false;
    if (loop) {
        if (loopHandle_ != 0) {
            if (!moving_) {
                stopLoop();
            } else if (loopOfStroke_ && !held) {
                stopLoop();
                heldBack_ = true;  // it coasts on after the stroke: silent until it rests or is pressed again
            }
        } else if (moving_ && !heldBack_) {
            loopHandle_ = start(clipId_, true, true);
            loopOfStroke_ = held;
        }
        return;
    }
    if (!moving_) return;
    if (!wasMoving) {
        start(clipId_, false, true);
        sinceRepeat_ = 0.0;
    } else if (moved) {
        followInterval(app().time().deltaTime());  // repeats count only the time it really moves
    }
}

// A loop goes by state: it starts whenever the finger is down and no loop is held, so one the pool
// cut off comes back while the press lasts. A one-shot goes by the change since pressedBefore_.
void AudioSource::followPress() {
    const bool held = app().input().pointerHeld();
    if (loop) {
        if (held && loopHandle_ == 0) {
            loopHandle_ = start(clipId_, true, true);
            loopOfStroke_ = true;
        } else if (!held) {
            stopLoop();
        }
    } else if (held && !pressedBefore_) {
        start(clipId_, false, true);
        sinceRepeat_ = 0.0;
    } else if (held) {
        followInterval(app().time().deltaTime());
    }
    pressedBefore_ = held;
}

void AudioSource::followInterval(double seconds) {
    if (interval <= 0.0f) return;
    sinceRepeat_ += seconds;
    if (sinceRepeat_ + kTimeTolerance < interval) return;
    // Subtracting instead of zeroing carries the overshoot on and keeps the pace: with interval
    // 0.5 and steps of 0.2 the sum reaches 0.6, the clip plays and 0.1 remains. One call starts at
    // most one sound, however long the step.
    sinceRepeat_ -= interval;
    start(clipId_, false, true);
}

// A target that is gone yields the last value, which followWatch sees as no change. The default
// case can only be a float, since watchable admits just Bool, Int and Float.
double AudioSource::watchedValue() const {
    Component* target = watch.get();
    if (!target) return lastWatched_;
    void* value = watched_->address(*target);
    switch (watched_->kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(value) ? 1.0 : 0.0;
        case FieldKind::Int:
            return *static_cast<int*>(value);
        default:
            return *static_cast<float*>(value);
    }
}

void AudioSource::followWatch() {
    const double value = watchedValue();
    if (!watchKnown_) {
        lastWatched_ = value;
        watchKnown_ = true;
        return;
    }
    if (value == lastWatched_) return;
    const bool rose = value > lastWatched_;
    lastWatched_ = value;
    // Rises needs rose to be true and Falls needs it false: for a bool going from 1 to 0 under
    // Falls, both sides of the comparison are false, so the clip plays.
    if (watchChange == Change::Any || (watchChange == Change::Rises) == rose) start(clipId_, false, true);
}

}  // namespace engine
