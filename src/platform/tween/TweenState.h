#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopMode.h"

namespace engine {

// What a tween changes.
enum class TweenKind : uint8_t {
    Position,
    LocalPosition,
    PositionAxis,       // one axis of the world position
    LocalPositionAxis,  // one axis of the local position
    Rotation,
    LocalRotation,
    UniformScale,
    Float,
};

enum class TweenPhase : uint8_t {
    Free,     // the slot holds no tween
    Created,  // not yet seen by a tween step
    Delayed,  // waiting out its delay; start values not captured yet
    Running,
};

// One tween slot, plain data. The TweenSystem keeps these in a vector and reuses free slots; the
// generation tells a handle whether its tween still lives in the slot.
struct TweenState {
    RefBase target;   // a Transform for transform kinds, the owner's token only for floats
    vec4 from{0.0f};  // start value: a vec3, a quaternion (x, y, z, w) or a float in x
    vec4 to{0.0f};
    double createdAt = 0.0;  // game time when it was made
    double elapsed = 0.0;    // game seconds since it was made, delay included
    double delay = 0.0;
    double duration = 0.0;  // seconds per loop, or the speed until a speed-based tween starts
    int32_t loops = 1;      // -1: endless
    uint32_t generation = 0;
    TweenKind kind = TweenKind::Position;
    TweenPhase phase = TweenPhase::Free;
    Ease ease = Ease::OutQuad;
    LoopMode loopMode = LoopMode::Restart;
    uint8_t axis = 0;  // 0, 1, 2 for X, Y, Z
    bool speedBased = false;
    bool hasCallbacks = false;  // any of TweenCallbacks is set
};

// The callbacks of one slot, kept beside the hot data so that plain position tweens never touch
// them. The system moves a callback out before calling it, so a callback may create or kill
// tweens freely.
struct TweenCallbacks {
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> update;
    std::function<void()> complete;
};

}  // namespace engine
