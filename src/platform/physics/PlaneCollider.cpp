#include "platform/physics/PlaneCollider.h"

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
        app().log().warning(object().path() + ": PlaneCollider cannot move with a rigid body; it stays out of the physics world");
        return nullptr;
    }
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f || glm::length(normal) <= 0.0f) return nullptr;
    // A scaled plane keeps facing the normal scaled by the inverse scale (a normal, not a point).
    const vec3 facing = glm::normalize(normal / scale);
    return std::make_unique<btStaticPlaneShape>(physics::toBullet(facing), glm::dot(center * scale, facing));
}

}  // namespace engine
