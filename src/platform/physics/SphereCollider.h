#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A sphere of `radius`, scaled by the largest axis of the world scale.
class SphereCollider final : public Collider {
public:
    static void Describe(ClassInfo<SphereCollider>& info);
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> makeShape(vec3 scale, bool dynamic) override;
    bool shapeFieldsChanged() const override { return radius != builtRadius_; }
    bool validate() const override;

private:
    float builtRadius_ = 0.0f;
};

}  // namespace engine
