#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// An endless flat surface through the object's position (moved by `center`) facing `normal`, a
// direction in the object's own space; what lies behind it is inside. Bullet tests a body against
// a plane far more cheaply than against a box, so a wide floor, or a wall that bodies only meet
// from one side, is best made of one. Static only: on an object with a rigid body it stays out of
// the world with a warning.
class PlaneCollider final : public Collider {
public:
    static void Describe(ClassInfo<PlaneCollider>& info);

    vec3 normal{0.0f, 1.0f, 0.0f};

protected:
    std::unique_ptr<btCollisionShape> makeShape(vec3 scale, bool dynamic) override;
    bool shapeFieldsChanged() const override;
    bool validate() const override;
    bool placesCenterItself() const override { return true; }

private:
    vec3 builtNormal_{0.0f};
    bool builtWithRigidbody_ = false;
};

}  // namespace engine
