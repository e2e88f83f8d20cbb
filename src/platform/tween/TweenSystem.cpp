/*
 * Moves transforms and floats from a captured start value to an end value over game time. Tweens
 * live in reusable slots, and a slot index with a generation tells a live tween from an ended one.
 * The start functions all go through create, and advance then steps the tweens in order of
 * creation: each waits out its delay, captures its start, applies eased values and finishes.
 * Getters, setters and callbacks may create or end tweens, so after calling one the code looks its
 * slot up again before relying on it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace engine {

namespace {

vec4 packRotation(quat q) { return {q.x, q.y, q.z, q.w}; }
// The quat constructor takes w first, while the packed form keeps it last.
quat unpackRotation(vec4 v) { return quat(v.w, v.x, v.y, v.z); }

// Valid for transform kinds with a live target. A float tween stores a null pointer beside its
// owner's token, so it must not come here.
Transform& transformOf(const TweenState& state) { return *static_cast<Transform*>(state.target.rawGet()); }

bool isRotation(TweenKind kind) { return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation; }

// The distance a speed-based tween covers: world units, degrees for rotations, plain units for
// axis and float values.
double distanceOf(const TweenState& state) {
    switch (state.kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::UniformScale:
            return glm::length(vec3(state.to) - vec3(state.from));
        case TweenKind::PositionAxis:
        case TweenKind::LocalPositionAxis:
        case TweenKind::Float:
            return std::abs(state.to.x - state.from.x);
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // From the rotation between the two: atan2 keeps small angles precise where acos does not.
            const quat between = glm::conjugate(unpackRotation(state.from)) * unpackRotation(state.to);
            const double sinHalf = glm::length(vec3(between.x, between.y, between.z));
            // A quaternion and its negative are the same rotation, and taking w without its sign
            // picks the shorter angle. For a quarter turn both arguments are about 0.707, so atan2
            // gives 45 degrees and the result is 90.
            return glm::degrees(2.0 * std::atan2(sinHalf, std::abs(static_cast<double>(between.w))));
        }
    }
    return 0.0;
}

// The un-eased progress where the last loop ends: a yo-yo with an even number of loops ends where
// it began. Endless tweens end at the end values.
float endFraction(const TweenState& state) {
    const bool backwards = state.loopMode == LoopMode::YoYo && state.loops > 0 && state.loops % 2 == 0;
    return backwards ? 0.0f : 1.0f;
}

struct Progress {
    float fraction;  // 0..1 within the current loop, already turned round for yo-yo returns
    bool finished;
};

// Progress `t` seconds after the start. A loop boundary reached within the time tolerance counts
// as reached, so a tween's timing matches a delayed call's.
Progress progressAt(const TweenState& state, double t) {
    const bool endless = state.loops < 0;
    // Three loops of 0.5 s finish at t = 1.5. A duration of zero finishes here on the first call,
    // unless the tween is endless.
    if (!endless && t >= state.duration * state.loops - kTimeTolerance) return {endFraction(state), true};
    // Also keeps a zero duration away from the divisions below.
    if (state.duration <= 0.0) return {1.0f, false};  // endless and instant: stays at the end
    const double loop = std::floor((t + kTimeTolerance) / state.duration);
    // The tolerance can round `loop` up just before a boundary, which makes the difference
    // slightly negative, hence the clamp. With a duration of 0.5 and t = 0.6, loop is 1 and phase
    // 0.2; a yo-yo is then on its way back and reports 0.8.
    const double phase = std::clamp(t / state.duration - loop, 0.0, 1.0);
    const bool returning = state.loopMode == LoopMode::YoYo && std::fmod(loop, 2.0) == 1.0;
    return {static_cast<float>(returning ? 1.0 - phase : phase), false};
}

double sanitizedSeconds(double seconds) { return seconds > 0.0 ? seconds : 0.0; }  // also NaN to 0

}  // namespace

TweenSystem::TweenSystem(App& app) : app_(app) {}

// ---- starting tweens ----

Tween TweenSystem::moveTo(Transform& transform, vec3 position, double duration) {
    return create(TweenKind::Position, RefBase(&transform, transform.lifeToken()), vec4(position, 0.0f), duration);
}

Tween TweenSystem::moveLocalTo(Transform& transform, vec3 position, double duration) {
    return create(TweenKind::LocalPosition, RefBase(&transform, transform.lifeToken()), vec4(position, 0.0f), duration);
}

Tween TweenSystem::moveAxis(Transform& transform, uint8_t axis, float value, double duration, bool local) {
    const TweenKind kind = local ? TweenKind::LocalPositionAxis : TweenKind::PositionAxis;
    Tween tween = create(kind, RefBase(&transform, transform.lifeToken()), vec4(value, 0.0f, 0.0f, 0.0f), duration);
    // Set after create, which resets the slot to its defaults. The axis must be 0, 1 or 2, as it
    // later indexes a vec3.
    slots_[tween.slot_].axis = axis;
    return tween;
}

Tween TweenSystem::rotateTo(Transform& transform, vec3 eulerDegrees, double duration) {
    return create(TweenKind::Rotation, RefBase(&transform, transform.lifeToken()),
                  packRotation(quatFromEuler(eulerDegrees)), duration);
}

Tween TweenSystem::rotateLocalTo(Transform& transform, vec3 eulerDegrees, double duration) {
    return create(TweenKind::LocalRotation, RefBase(&transform, transform.lifeToken()),
                  packRotation(quatFromEuler(eulerDegrees)), duration);
}

Tween TweenSystem::scaleTo(Transform& transform, float scale, double duration) {
    return create(TweenKind::UniformScale, RefBase(&transform, transform.lifeToken()), vec4(vec3(scale), 0.0f),
                  duration);
}

Tween TweenSystem::floatTo(TweenTarget owner, std::function<float()> getter, std::function<void(float)> setter,
                           float to, double duration) {
    // The target is the owner's life token without an object pointer: it serves to end the tween
    // with its owner and to match it in kill and isTweening.
    Tween tween = create(TweenKind::Float, RefBase(nullptr, owner.token()), vec4(to, 0.0f, 0.0f, 0.0f), duration);
    TweenCallbacks& callbacks = callbacks_[tween.slot_];
    callbacks.getter = std::move(getter);
    callbacks.setter = std::move(setter);
    // Without this flag release would leave the getter and setter in the slot, where the next
    // tween to use it would find them.
    slots_[tween.slot_].hasCallbacks = true;
    return tween;
}

Tween TweenSystem::create(TweenKind kind, RefBase target, vec4 to, double duration) {
    uint32_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        // Both vectors grow together, so one index serves both. Growth may reallocate them, so no
        // reference into either may be held across a call that can create a tween.
        slots_.emplace_back();
        callbacks_.emplace_back();
    }
    TweenState& state = slots_[slot];
    // The generation outlives the reset. Starting again from 0 would let handles of earlier tweens
    // match the new one.
    const uint32_t generation = state.generation;
    state = TweenState{};
    state.generation = generation;
    state.target = std::move(target);
    state.kind = kind;
    state.phase = TweenPhase::Created;
    state.to = to;
    // For a speed-based tween this number is the speed until start turns it into seconds.
    state.duration = sanitizedSeconds(duration);
    state.createdAt = app_.time().time();
    order_.push_back({slot, generation});
    ++activeCount_;
    return Tween(this, slot, generation);
}

// ---- ending tweens ----

int TweenSystem::kill(TweenTarget target, bool complete) {
    int killed = 0;
    const size_t count = order_.size();  // tweens made by completion callbacks stay
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a completion callback may create tweens and reallocate order_. Ending a
        // tween leaves its entry in place, so the index stays right.
        const Entry entry = order_[i];
        const TweenState* state = find(entry.slot, entry.generation);
        if (!state || state->target.token() != target.token()) continue;
        killOne(entry.slot, complete);
        ++killed;
    }
    return killed;
}

bool TweenSystem::isTweening(TweenTarget target) const {
    return std::any_of(order_.begin(), order_.end(), [&](const Entry& entry) {
        // The same test as find, plus a living target: a tween whose target has been destroyed
        // holds its slot until its next step releases it.
        const TweenState& state = slots_[entry.slot];
        return state.generation == entry.generation && state.phase != TweenPhase::Free &&
               state.target.token() == target.token() && state.target.alive();
    });
}

void TweenSystem::killOne(uint32_t slot, bool complete) {
    const uint32_t generation = slots_[slot].generation;
    // Without completion, or with the target gone, no value is applied and no callback runs.
    if (!complete || !slots_[slot].target.alive()) {
        finish(slot, false);
        return;
    }
    // A tween killed before it started has no start values yet. They are needed even for a jump to
    // the end, as a yo-yo of two loops ends where it began.
    if (slots_[slot].phase != TweenPhase::Running) {
        start(slot);
        if (!find(slot, generation)) return;  // a getter ended it
    }
    applyProgress(slot, applyEase(slots_[slot].ease, endFraction(slots_[slot])));
    // A float's setter may have ended the tween, and finishing it again would release the slot
    // twice.
    if (find(slot, generation)) finish(slot, true);
}

void TweenSystem::finish(uint32_t slot, bool runCompletion) {
    std::function<void()> completion;
    const TweenState& state = slots_[slot];
    if (runCompletion && state.hasCallbacks && state.target.alive()) {
        // Taken out before release clears the slot's callbacks, or it would be lost before it
        // could run.
        completion = std::exchange(callbacks_[slot].complete, nullptr);
    }
    release(slot);
    if (completion) completion();  // the slot is free already: the callback may reuse it
}

void TweenSystem::release(uint32_t slot) {
    TweenState& state = slots_[slot];
    if (state.hasCallbacks) callbacks_[slot] = TweenCallbacks{};
    state.target.reset();
    state.phase = TweenPhase::Free;
    // Makes every handle and order_ entry of this tween stale: one that holds generation 4 no
    // longer matches a slot at 5.
    ++state.generation;
    freeSlots_.push_back(slot);
    --activeCount_;
    // The entry in order_ is only flagged for removal, because advance or kill may be walking the
    // list now.
    orderHasEnded_ = true;
}

// ---- advancing ----

void TweenSystem::advance(double scaledSeconds) {
    scaledSeconds = sanitizedSeconds(scaledSeconds);
    // By index: callbacks may append tweens, which then start within this step.
    for (size_t i = 0; i < order_.size(); ++i) {
        // Copied because a callback in step may grow order_. The find below skips tweens that
        // ended earlier in this pass.
        const Entry entry = order_[i];
        if (find(entry.slot, entry.generation)) step(entry.slot, scaledSeconds);
    }
    // Left until after the loop, since erasing entries inside it would shift the ones still to
    // come.
    compactOrder();
}

void TweenSystem::step(uint32_t slot, double scaledSeconds) {
    TweenState& state = slots_[slot];
    if (!state.target.alive()) {
        release(slot);  // the target was destroyed: end silently
        return;
    }
    if (state.phase == TweenPhase::Created) {
        // First step: count from creation, which is 0 for a tween made earlier in this frame.
        state.elapsed = std::max(0.0, app_.time().time() - state.createdAt);
        // A tween without a delay passes through this phase too, and the check below lets it start
        // in the same step.
        state.phase = TweenPhase::Delayed;
    } else {
        state.elapsed += scaledSeconds;
    }
    // Kept by value: start may run a getter that creates tweens, after which `state` may dangle.
    const uint32_t generation = state.generation;
    if (state.phase == TweenPhase::Delayed) {
        if (state.elapsed + kTimeTolerance < state.delay) return;
        start(slot);
        if (!find(slot, generation)) return;  // a getter ended it
    }

    const TweenState& running = slots_[slot];
    // Time beyond the delay counts towards the tween. With a delay of 0.5 and 0.51 elapsed, it
    // begins 0.01 s in.
    const Progress progress = progressAt(running, running.elapsed - running.delay);
    // Read before applyProgress, whose setter may reallocate slots_ and leave `running` dangling.
    const bool hasCallbacks = running.hasCallbacks;
    applyProgress(slot, applyEase(running.ease, progress.fraction));
    if (hasCallbacks) {
        if (!find(slot, generation)) return;
        std::function<void()> update = std::exchange(callbacks_[slot].update, nullptr);
        if (update) {
            update();
            if (!find(slot, generation)) return;  // the callback ended it
            // Put back unless the callback has set a new one in the meantime, which then stays.
            if (!callbacks_[slot].update) callbacks_[slot].update = std::move(update);
        }
    }
    if (progress.finished) finish(slot, true);
}

// Captures the start values and, for a speed-based tween, fixes its duration.
void TweenSystem::start(uint32_t slot) {
    const uint32_t generation = slots_[slot].generation;
    // No reference into slots_ is held across this call, because a float's getter may create
    // tweens or end this one.
    const vec4 from = readValue(slot);
    TweenState* state = find(slot, generation);
    if (!state) return;
    state->from = from;
    if (isRotation(state->kind) && glm::dot(unpackRotation(from), unpackRotation(state->to)) < 0.0f) {
        state->to = -state->to;  // the same rotation, on the short side of `from`
    }
    if (state->speedBased) {
        const double speed = state->duration;
        const double distance = distanceOf(*state);
        // A distance of 3 at speed 2 becomes 1.5 s per loop. The zero in the other cases makes
        // progressAt finish a counted tween at once.
        state->duration = speed > 0.0 && distance > 0.0 ? distance / speed : 0.0;
    }
    // Set last, as killOne takes this phase to mean that the start values and the duration are
    // settled.
    state->phase = TweenPhase::Running;
}

vec4 TweenSystem::readValue(uint32_t slot) {
    const TweenState& state = slots_[slot];
    switch (state.kind) {
        case TweenKind::Position:
            return vec4(transformOf(state).position(), 0.0f);
        case TweenKind::LocalPosition:
            return vec4(transformOf(state).localPosition(), 0.0f);
        case TweenKind::PositionAxis:
            // Single values travel in x, where distanceOf and applyProgress expect them.
            return vec4(transformOf(state).position()[state.axis], 0.0f, 0.0f, 0.0f);
        case TweenKind::LocalPositionAxis:
            return vec4(transformOf(state).localPosition()[state.axis], 0.0f, 0.0f, 0.0f);
        case TweenKind::Rotation:
            return packRotation(transformOf(state).rotation());
        case TweenKind::LocalRotation:
            return packRotation(transformOf(state).localRotation());
        case TweenKind::UniformScale:
            // All three axes are captured, so an uneven scale evens out on the way: from (1, 2, 3)
            // to 2, halfway gives (1.5, 2, 2.5).
            return vec4(transformOf(state).localScale(), 0.0f);
        case TweenKind::Float: {
            // Read once, at the start; moved out first so that the getter may start or kill tweens.
            std::function<float()> getter = std::exchange(callbacks_[slot].getter, nullptr);
            // Without a getter the tween starts from 0.
            return vec4(getter ? getter() : 0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    return vec4(0.0f);
}

void TweenSystem::applyProgress(uint32_t slot, float eased) {
    const TweenState& state = slots_[slot];
    const auto mixed = [&] { return glm::mix(vec3(state.from), vec3(state.to), eased); };
    // The back curves give values outside 0 to 1, and these carry past the ends: from 10 to 20
    // with eased at 1.1 gives 21.
    const float single = state.from.x + (state.to.x - state.from.x) * eased;
    switch (state.kind) {
        case TweenKind::Position:
            transformOf(state).setPosition(mixed());
            return;
        case TweenKind::LocalPosition:
            transformOf(state).setLocalPosition(mixed());
            return;
        case TweenKind::UniformScale:
            transformOf(state).setLocalScale(mixed());
            return;
        case TweenKind::PositionAxis: {
            Transform& transform = transformOf(state);
            // The position is read anew each time and one axis replaced, so other code or another
            // axis tween can move the remaining two meanwhile.
            vec3 position = transform.position();
            position[state.axis] = single;
            transform.setPosition(position);
            return;
        }
        case TweenKind::LocalPositionAxis: {
            Transform& transform = transformOf(state);
            vec3 position = transform.localPosition();
            position[state.axis] = single;
            transform.setLocalPosition(position);
            return;
        }
        case TweenKind::Rotation:
            transformOf(state).setRotation(glm::slerp(unpackRotation(state.from), unpackRotation(state.to), eased));
            return;
        case TweenKind::LocalRotation:
            transformOf(state).setLocalRotation(
                glm::slerp(unpackRotation(state.from), unpackRotation(state.to), eased));
            return;
        case TweenKind::Float: {
            // Taken before the call, since the setter may create tweens and leave `state`
            // dangling.
            const uint32_t generation = state.generation;
            std::function<void(float)> setter = std::exchange(callbacks_[slot].setter, nullptr);
            if (!setter) return;
            setter(single);
            // Restored only while the same tween holds the slot. Otherwise a new tween in the
            // reused slot could receive the old setter.
            if (find(slot, generation) && !callbacks_[slot].setter) callbacks_[slot].setter = std::move(setter);
            return;
        }
    }
}

// ---- bookkeeping ----

TweenState* TweenSystem::find(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    TweenState& state = slots_[slot];
    // The pointer leads into slots_ and holds only until a tween is created, so callers fetch it
    // again after running a callback.
    return state.generation == generation && state.phase != TweenPhase::Free ? &state : nullptr;
}

TweenCallbacks& TweenSystem::callbacksOf(uint32_t slot) {
    // step and release look at a slot's callbacks only when this flag is set, so it is raised
    // before a caller can store one.
    slots_[slot].hasCallbacks = true;
    return callbacks_[slot];
}

void TweenSystem::compactOrder() {
    if (!orderHasEnded_) return;
    orderHasEnded_ = false;
    // An entry counts as ended even if its slot is in use again, because the generation differs.
    // The new tween has an entry of its own.
    const auto ended = [&](const Entry& entry) { return !find(entry.slot, entry.generation); };
    // remove_if keeps the order of the entries that stay, so the surviving tweens go on being
    // stepped in order of creation.
    order_.erase(std::remove_if(order_.begin(), order_.end(), ended), order_.end());
}

}  // namespace engine
