/*
 * Loads the clinic scene for a test at a chosen saved level and turns world positions into pointer
 * events, so a test plays it as a finger would. A test calls start first, then lets the camera
 * settle, because gestures are aimed by projecting through the camera as it stands at that moment.
 * Each gesture is built from press, moveTo and release, which queue one event and step one frame;
 * they share the last pointer position. Lookups go by scene path on every call, so they still work
 * after the scene has been reloaded.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "clinic/MoveObjectOnGround.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/TextLabel.h"
#include "shell/Manager.h"
#include "shell/PrefManager.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// The game's own clinic scene, opened from the build list in the source tree with the saved level
// in an in-memory store, and the pointer gestures a player makes on it.
class ClinicSceneFixture : public TestApp {
protected:
    // The loading test counts how many of these are active and expects exactly one, so a dog
    // missing from this list would not be counted.
    static constexpr const char* kAllDogs[] = {"Dogs/ScarDogGolden", "Dogs/ScarDogBrown", "Dogs/DecalDogWhite",
                                               "Dogs/DecalDogGrey"};

    // Game state such as MoveObjectOnGround::state is static and outlives a single test's app,
    // hence the reset before any scene is loaded.
    ClinicSceneFixture() {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }

    // The level is stored before the load so that the scene finds it when it starts. A failed
    // ASSERT here returns from start alone; the calling test carries on.
    void start(int savedLevel) {
        PrefManager::SetCurrentLevel(savedLevel);
        std::string problem;
        ASSERT_TRUE(app.scenes().openBuildList(std::string(PAWMEND_SOURCE_DIR) + "/scenes/build.json", &problem))
            << problem;
        ASSERT_TRUE(app.scenes().loadNow(0, &problem)) << problem;
        ASSERT_EQ(app.scenes().currentSceneName(), "clinic");
    }

    // A wrong path records a failure without stopping the test, and a newly made object stands in
    // so that the returned reference is valid.
    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* found = app.findObject(path);
        if (!found) ADD_FAILURE() << "no object " << path;
        return found ? *found : fallback();
    }
    MoveObjectOnGround& controller() { return *object("Canvas/TouchArea").getComponent<MoveObjectOnGround>(); }
    Manager& manager() { return *object("Director").getComponent<Manager>(); }
    engine::ParticleSystem& particle() { return *controller().particle; }
    engine::SkinnedMeshRenderer& renderer(const std::string& path) {
        return *object(path).getComponent<engine::SkinnedMeshRenderer>();
    }
    engine::Animator& animatorOf(engine::SceneObject& dog) { return *dog.getComponent<engine::Animator>(); }
    std::string text(const std::string& path) { return object(path).getComponent<engine::TextLabel>()->text(); }
    // Returns a copy, so a test can keep the colour from before a stroke and compare it with the
    // later one.
    engine::Color ownColour(const std::string& path) {
        return object(path).getComponent<engine::Renderer>()->material()->colour();
    }
    void setColliderEnabled(const std::string& path, bool enabled) {
        object(path).getComponent<engine::Collider>()->setEnabled(enabled);
    }

    std::string logText() const {
        std::string all;
        for (const auto& entry : logs.entries) all += entry.message + "\n";
        return all;
    }

    // ---- the camera and its anchors

    engine::Camera& camera() { return *engine::Camera::main(app); }
    engine::Transform& anchor(const std::string& name) { return object("CameraAnchors/" + name).transform(); }
    bool cameraAt(const std::string& name) {
        const engine::Transform& cam = camera().transform();
        const engine::Transform& target = anchor(name);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so 1 - 1e-5 allows about 0.5
        // degrees.
        return glm::distance(cam.position(), target.position()) < 1e-3f &&
               std::abs(glm::dot(cam.rotation(), target.rotation())) > 1.0f - 1e-5f;
    }
    // Prints positions alone: when the two agree, it was the rotation that made cameraAt fail.
    std::string cameraReport(const std::string& name) {
        const engine::vec3 c = camera().transform().position(), a = anchor(name).position();
        std::ostringstream out;
        out << "camera at (" << c.x << ", " << c.y << ", " << c.z << "), " << name << " at (" << a.x << ", " << a.y
            << ", " << a.z << ")";
        return out.str();
    }
    // Drops the depth, so a point behind the camera is not noticed here; expectReachable checks
    // p.z itself.
    engine::vec2 screenPointOf(engine::vec3 world) {
        const engine::vec3 p = camera().worldToScreenPoint(world, app.screen());
        return {p.x, p.y};
    }

    // ---- gestures, one input change per frame

    void press(engine::vec2 at) {
        app.input().pushPointer(engine::PointerAction::Down, at);
        // Stepping a frame after each event keeps the game from receiving a press and a move
        // together.
        frames(1);
        pointer_ = at;
    }
    void moveTo(engine::vec2 at) {
        app.input().pushPointer(engine::PointerAction::Move, at);
        frames(1);
        pointer_ = at;
    }
    void release() {
        // Lifts at the last pressed or moved position, so the release adds no travel of its own.
        app.input().pushPointer(engine::PointerAction::Up, pointer_);
        frames(1);
    }
    void tap(engine::vec3 screenPosition) {
        press({screenPosition.x, screenPosition.y});
        release();
    }
    // A horizontal stroke through the screen point of `world`, from `half` pixels left of it to
    // `half` pixels right, 6 pixels a frame; it stops early (still pressed) once `done` holds.
    void strokeAcross(engine::vec3 world, float half, bool releaseAtEnd = true,
                      const std::function<bool()>& done = {}) {
        // Projected once, before the press, so the stroke stays a straight line on the screen even
        // if the camera starts to move during it.
        const engine::vec2 centre = screenPointOf(world);
        press(centre - engine::vec2(half, 0.0f));
        // With half = 50 the press is at -50 and the moves run from -44 to 46, 16 frames in all,
        // since 52 would overshoot. An empty `done` counts as false; a given one is asked before
        // each move, so the stroke ends on the frame that fulfilled it.
        for (float dx = -half + 6.0f; dx <= half && !(done && done()); dx += 6.0f)
            moveTo(centre + engine::vec2(dx, 0.0f));
        // With releaseAtEnd false the pointer stays down, and the caller must call release before
        // the next gesture.
        if (releaseAtEnd) release();
    }
    // Sideways pulls across the spike's box from left to right until the spike is out.
    void pullSpike(const std::string& path) {
        engine::SceneObject& spike = object(path);
        // A spike that is already inactive gets no gesture and passes.
        for (int attempt = 0; attempt < 6 && spike.activeSelf(); ++attempt) {
            const engine::vec3 boxCentre = spike.transform().transformPoint({0.0f, 0.05f, 0.0f});
            // Projected anew for each attempt, because the camera or the spike may have moved
            // since the last one.
            const engine::vec2 centre = screenPointOf(boxCentre);
            press(centre - engine::vec2(90.0f, 0.0f));
            // At most 30 moves, from -84 to 90; the pull breaks off as soon as the spike goes
            // inactive, and the release below still follows.
            for (float dx = -84.0f; dx <= 90.0f && spike.activeSelf(); dx += 6.0f)
                moveTo(centre + engine::vec2(dx, 0.0f));
            release();
        }
        EXPECT_FALSE(spike.activeSelf()) << path << " did not come out";
    }

    // The target's screen point seen from `anchorName`, and a ray on `mask` through it hits it.
    void expectReachable(const std::string& path, const std::string& anchorName, int mask) {
        // The camera is borrowed: no frame is stepped before it is put back, so the game never
        // runs with it at the anchor. The checks are EXPECTs, which do not return early, so the
        // restore at the end is reached even when they fail.
        engine::Transform& cam = camera().transform();
        const engine::vec3 savedPosition = cam.position();
        const engine::quat savedRotation = cam.rotation();
        cam.setPosition(anchor(anchorName).position());
        cam.setRotation(anchor(anchorName).rotation());
        engine::SceneObject& target = object(path);
        const engine::vec3 p = camera().worldToScreenPoint(target.transform().position(), app.screen());
        EXPECT_GT(p.z, 0.0f) << path;
        // Keeps a 20 pixel margin at each edge; on a 540 pixel wide screen x must lie between 20
        // and 520.
        EXPECT_TRUE(p.x > 20 && p.x < app.screen().width() - 20 && p.y > 20 && p.y < app.screen().height() - 20)
            << path << " is off screen from " << anchorName << " at " << p.x << ", " << p.y;
        const std::optional<engine::RaycastHit> hit =
            engine::PhysicsWorld::of(app).raycastFromScreen({p.x, p.y}, std::nullopt, static_cast<unsigned>(mask));
        // The hit must be the target itself, so another collider on the same mask in front of it
        // fails the check and is named in the message.
        EXPECT_TRUE(hit && hit->object == &target) << path << " from " << anchorName << ": the ray hits "
                                                   << (hit && hit->object ? hit->object->path() : "nothing");
        cam.setPosition(savedPosition);
        cam.setRotation(savedRotation);
    }

private:
    engine::SceneObject& fallback() { return app.createObject("missing"); }
    engine::vec2 pointer_{0.0f};
};

}  // namespace pawmend::testing
