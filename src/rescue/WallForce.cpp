/*
 * Pushes the other body of a lasting contact along this object's up axis, with a small fixed
 * offset in world space.
 */
#include "rescue/WallForce.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kPush = 125.0f;
}  // namespace

void WallForce::onCollisionStay(const engine::Collision& collision) {
    if (!collision.rigidbody) return;
    // For an unrotated wall the force is (12.5, 137.5, 12.5).
    collision.rigidbody->addForce((transform().up() + engine::vec3(0.1f)) * kPush, engine::ForceMode::Force);
}
