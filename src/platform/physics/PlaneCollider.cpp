#include "platform/physics/PlaneCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void PlaneCollider::Describe(ClassInfo<PlaneCollider>& info) {
    describeCommon(info);
    info.field("normal", &PlaneCollider::normal);
}

bool PlaneCollider::validate() const {
    if (glm::length(normal) > 0.0f && std::isfinite(normal.x + normal.y + normal.z)) return true;
    logBadField("normal", "must be a direction (not zero)");
    return false;
}

bool PlaneCollider::shapeFieldsChanged() const {
    return normal != builtNormal_ || (getComponent<Rigidbody>() != nullptr) != builtWithRigidbody_;
}

std::unique_ptr<btCollisionShape> PlaneCollider::makeShape(vec3 scale, bool) {
    builtNormal_ = normal;
    builtWithRigidbody_ = getComponent<Rigidbody>() != nullptr;
    if (builtWithRigidbody_) {
        app().log().warning(object().path() +
                            ": PlaneCollider cannot move with a rigid body; it stays out of the physics world");
        return nullptr;
    }
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return nullptr;
    // A scaled plane faces the normal divided by the scale (a normal, not a point); brought to a
    // largest component of 1 first, so that a tiny scale cannot overflow the length.
    vec3 facing = normal / scale;
    const float largest = std::max({std::abs(facing.x), std::abs(facing.y), std::abs(facing.z)});
    if (!(largest > 0.0f) || !std::isfinite(largest)) return nullptr;
    facing = glm::normalize(facing / largest);
    const float offset = glm::dot(center * scale, facing);
    if (!std::isfinite(offset)) return nullptr;
    return std::make_unique<btStaticPlaneShape>(physics::toBullet(facing), offset);
}

}  // namespace engine
