/*
 * Gives the station's states and controllers stateless helpers for picking objects under a screen
 * point, working out rotations and spawning short-lived effects. Missing objects, cameras, hits
 * and templates are answered with no action, an empty result or the identity rotation, so callers
 * can pass one helper's result to the next, as with a cast followed by a tag test.
 */
#include "petcare/StationObjects.h"

#include "platform/core/App.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Lifetime.h"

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

engine::quat templateRotation(engine::App& app, const std::string& name) {
    const engine::SceneDocument* document = app.scenes().currentDocument();
    // Looks only in the current scene's document, so the same name can give another rotation after
    // a scene change.
    const engine::SceneTree* tree = document ? document->findTemplate(name) : nullptr;
    if (!tree || tree->nodes.empty()) return engine::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return engine::quatFromEuler(tree->nodes.front().rotation);
}

engine::SceneObject* spawnEffect(engine::App& app, const std::string& name, engine::vec3 position,
                                 engine::quat rotation, float seconds) {
    engine::SceneObject* copy = app.scenes().instantiateAt(name, position, rotation);
    if (!copy) return nullptr;
    // A template's own Lifetime wins, and `seconds` is then ignored.
    if (copy->getComponent<engine::Lifetime>()) return copy;
    for (auto* particles : copy->getComponentsInChildren<engine::ParticleSystem>(true)) {
        // One particle system that both stops and has an end action is enough to leave the copy
        // alone. A looping one does not count even with an end action, because it does not run
        // out, so such a copy falls through to the Lifetime below.
        if (!particles->looping && particles->endAction != engine::ObjectEnding::Keep) return copy;
    }
    auto* lifetime = copy->addComponent<engine::Lifetime>();
    lifetime->seconds = seconds;
    return copy;
}

}  // namespace station
