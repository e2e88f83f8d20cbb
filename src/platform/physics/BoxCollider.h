#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths), centred on `center`.
class BoxCollider final : public Collider {
public:
    static void Describe(ClassInfo<BoxCollider>& info);
    vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> makeShape(vec3 scale, bool dynamic) override;
    bool shapeFieldsChanged() const override { return size != builtSize_; }
    bool validate() const override;

private:
    vec3 builtSize_{0.0f};
};

}  // namespace engine
