#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

class btRigidBody;

namespace engine {

class Collider;
class Joint;
struct PhysicsWorldState;

// The App's rigid-body world on Bullet. Made on first use through `PhysicsWorld::of(app)` (by the
// first collider, joint or rigid body that needs it), it becomes the App's fixed-step system: each
// fixed step it syncs transforms that game code or tweens moved, steps the simulation, writes
// dynamic bodies' poses back and collects the touching pairs that `deliverContacts` turns into
// trigger-enter and collision-stay callbacks. Gravity lives here, so it keeps its value across
// scene loads.
class PhysicsWorld final : public AppModule, public FixedStepSystem {
public:
    explicit PhysicsWorld(App& app);
    ~PhysicsWorld() override;

    static PhysicsWorld& of(App& app) { return app.module<PhysicsWorld>(); }

    vec3 gravity() const { return gravity_; }
    void setGravity(vec3 gravity);

    // The nearest hit along the ray (direction need not be unit length) on the layers in
    // `layerMask`, within `maxDistance` when one is given.
    std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, std::optional<float> maxDistance = std::nullopt,
                                      unsigned layerMask = kAllLayers);
    std::optional<RaycastHit> raycast(const Ray& ray, std::optional<float> maxDistance = std::nullopt,
                                      unsigned layerMask = kAllLayers) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask);
    }
    // A ray from the main camera through a screen point (pixels, origin bottom-left); no hit when
    // there is no main camera.
    std::optional<RaycastHit> raycastFromScreen(vec2 screenPoint, std::optional<float> maxDistance = std::nullopt,
                                                unsigned layerMask = kAllLayers);

    // Brings Bullet up to date with the scene: builds what is new or changed, moves bodies whose
    // transforms were moved. Steps and queries do this themselves.
    void syncTransforms();

    // FixedStepSystem
    void step(double seconds) override;
    void deliverContacts() override;

    App& app() const { return app_; }
    PhysicsWorldState& state() const { return *state_; }
    float fixedStep() const { return lastStep_; }

    // Called by colliders and joints as they come and go.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    uint64_t nextColliderId() { return ++lastColliderId_; }
    // Takes apart every joint that holds `body` (before that body is rebuilt or removed).
    void detachJoints(btRigidBody& body);

private:
    void collectContacts();
    void writeBackPoses();

    App& app_;
    std::unique_ptr<PhysicsWorldState> state_;
    vec3 gravity_{0.0f, -9.81f, 0.0f};
    float lastStep_ = 1.0f / 120.0f;
    uint64_t lastColliderId_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
};

}  // namespace engine
