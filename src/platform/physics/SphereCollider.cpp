/*
 * Supplies the Bullet sphere for a collider and remembers the radius it was last built with, which
 * the change test compares against the field.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace engine {

namespace {
// Absolute values keep a mirrored scale positive: (-3, 1, 2) gives 3.
float largest(vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

void SphereCollider::Describe(ClassInfo<SphereCollider>& info) {
    describeCommon(info);
    info.field("radius", &SphereCollider::radius).greaterThan(0);
}

bool SphereCollider::validate() const {
    if (radius > 0.0f && std::isfinite(radius)) return true;
    logBadField("radius", "must be greater than zero");
    return false;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(vec3 scale, bool) {
    builtRadius_ = radius;
    const float scaled = radius * largest(scale);
    // A scale of zero on all three axes ends here, with no shape.
    if (scaled <= 0.0f) return nullptr;
    return std::make_unique<btSphereShape>(scaled);
}

}  // namespace engine
