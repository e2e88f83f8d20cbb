#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to the physics module: only
// its .cpp files include Bullet.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace engine::physics {

inline btVector3 toBullet(vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(quat q) { return {q.x, q.y, q.z, q.w}; }
inline vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline quat toQuat(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBullet(vec3 position, quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace engine::physics
