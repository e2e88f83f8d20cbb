#pragma once
#include "platform/physics/Collider.h"

namespace engine {

enum class CapsuleAxis : int { X, Y, Z };

// A capsule along one local axis: `height` is the full length, caps included, and never less
// than twice the radius.
class CapsuleCollider final : public Collider {
public:
    static void Describe(ClassInfo<CapsuleCollider>& info);
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;

protected:
    std::unique_ptr<btCollisionShape> makeShape(vec3 scale, bool dynamic) override;
    bool shapeFieldsChanged() const override {
        return radius != builtRadius_ || height != builtHeight_ || direction != builtDirection_;
    }
    bool validate() const override;

private:
    float builtRadius_ = 0.0f;
    float builtHeight_ = 0.0f;
    CapsuleAxis builtDirection_ = CapsuleAxis::Y;
};

}  // namespace engine
