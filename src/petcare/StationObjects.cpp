#include "petcare/StationObjects.h"

#include "platform/core/App.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace station {

void show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

std::optional<engine::RaycastHit> castFromScreen(engine::App& app, engine::vec2 screenPoint, unsigned mask) {
    engine::Camera* camera = engine::Camera::main(app);
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->screenPointToRay(screenPoint, app.screen());
    return engine::PhysicsWorld::of(app).raycast(ray, std::nullopt, mask);
}

bool hitTagged(const std::optional<engine::RaycastHit>& hit, std::string_view tag) {
    return hit && hit->object && hit->object->tag() == tag;
}

engine::vec3 lookEuler(engine::vec3 direction) { return engine::eulerFromQuat(engine::lookRotation(direction)); }

}  // namespace station
