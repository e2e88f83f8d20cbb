/*
 * Checks a box's edge lengths and turns them, with the world scale, into a Bullet box shape.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/BulletMath.h"

namespace engine {

void BoxCollider::Describe(ClassInfo<BoxCollider>& info) {
    describeCommon(info);
    info.field("size", &BoxCollider::size).greaterThan(0);
}

bool BoxCollider::validate() const {
    // NaN fails the comparisons, and an infinite edge makes the sum infinite.
    if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f && std::isfinite(size.x + size.y + size.z)) return true;
    logBadField("size", "must be greater than zero (and finite) on every axis");
    return false;
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(vec3 scale, bool) {
    builtSize_ = size;
    // Bullet takes half extents, and abs accepts a mirrored scale: size 2 at scale -3 gives 3.
    const vec3 half = glm::abs(size * scale) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) return nullptr;
    return std::make_unique<btBoxShape>(physics::toBullet(half));
}

}  // namespace engine
