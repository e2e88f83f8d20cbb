/*
 * Turns drags on a UI element into tweens of the director's scissors. Enabling stores their rest
 * position, each drag that hits something starts a move and a turn towards the hit, and lifting
 * the finger starts the move back to the stored position.
 */
#include "rescue/TouchControllerCutter.h"

#include "platform/core/App.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"
#include "rescue/GamemanaVok.h"

void TouchControllerCutter::Describe(engine::ClassInfo<TouchControllerCutter>& info) {
    using T = TouchControllerCutter;
    info.field("layer", &T::layer)
        .field("firsPosition", &T::firsPosition)
        .field("x1", &T::x1)
        .field("x2", &T::x2)
        .field("hitRay", &T::hitRay)
        .field("moveHiz", &T::moveHiz)
        .field("speed", &T::speed)
        .field("oldPos", &T::oldPos)
        .field("animSpeed", &T::animSpeed)
        .field("oldDPos", &T::oldDPos);
}

// Looked up on each call instead of being stored; null without a director or scissors, so every
// caller tests it.
engine::Transform* TouchControllerCutter::scissors() const {
    GamemanaVok* director = GamemanaVok::manager.get();
    return director ? director->Makas.get() : nullptr;
}

void TouchControllerCutter::onEnabled() {
    if (engine::Transform* makas = scissors())
        firsPosition = makas->position();
    else
        app().log().error(object().path() +
                          ": TouchControllerCutter found no director with scissors (GamemanaVok.Makas)");
}

// A press alone moves nothing; the scissors react from the first drag.
void TouchControllerCutter::onPointerDown(const std::shared_ptr<engine::PointerEvent>& /*event*/) {}

void TouchControllerCutter::onDrag(const std::shared_ptr<engine::PointerEvent>& event) {
    engine::Transform* makas = scissors();
    if (!makas) return;
    const engine::vec2 aim = event->position + engine::vec2(0.0f, kRayAboveFinger);
    const auto hit = engine::PhysicsWorld::of(app()).raycastFromScreen(aim, std::nullopt, static_cast<unsigned>(layer));
    // A miss starts no new tween.
    if (!hit) return;
    engine::TweenSystem& tweens = app().tweens();
    tweens.moveTo(*makas, hit->point, 0.1);
    // The sign of x1 picks the side: 1 faces away from the surface, -1 into it.
    const engine::vec3 facing = engine::eulerFromQuat(engine::lookRotation(hit->normal * x1, engine::kWorldUp));
    tweens.rotateTo(*makas, facing, x2);
}

void TouchControllerCutter::onPointerUp(const std::shared_ptr<engine::PointerEvent>& /*event*/) {
    // Only the position is restored; the scissors are not turned back.
    if (engine::Transform* makas = scissors()) app().tweens().moveTo(*makas, firsPosition, 0.6);
}
