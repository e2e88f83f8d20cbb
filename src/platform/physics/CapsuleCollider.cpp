/*
 * Builds a Bullet capsule from the radius, height and axis, scaled by the transform. The base
 * class calls validate on creation and makeShape on each rebuild, and compares the recorded built
 * values to decide whether another is due.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace engine {

void CapsuleCollider::Describe(ClassInfo<CapsuleCollider>& info) {
    describeCommon(info);
    info.field("radius", &CapsuleCollider::radius)
        .greaterThan(0)
        .field("height", &CapsuleCollider::height)
        .atLeast(0)
        .enumField("direction", &CapsuleCollider::direction,
                   {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
}

bool CapsuleCollider::validate() const {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        logBadField("radius", "must be greater than zero");
        return false;
    }
    if (!(height >= 0.0f) || !std::isfinite(height)) {
        logBadField("height", "must not be negative");
        return false;
    }
    return true;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(vec3 scale, bool) {
    // Recorded before the null return below, so a failed build is not retried until an input
    // changes.
    builtRadius_ = radius;
    builtHeight_ = height;
    builtDirection_ = direction;
    const vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = radius * across;
    // Bullet's height leaves out the caps. Radius 0.5 and height 2 along Y at scale (1, 3, 1) give
    // r 0.5 and cylinder 6 - 1 = 5.
    const float cylinder = std::max(height * along - 2.0f * r, 0.0f);
    if (r <= 0.0f) return nullptr;
    switch (direction) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case CapsuleAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        case CapsuleAxis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
