/*
 * Builds a small treatment station from scene text held in memory and plays it the way a finger
 * and a keyboard would. load() parses the scene, caches pointers to the hub, registry, controllers
 * and camera, and runs one frame; the projection and state helpers work through those pointers, so
 * it has to come first. A test turns a world point into a screen point with screenOf() and feeds
 * it to press(), moveTo() and release(), which each push one pointer event and run one frame. It
 * then reads the components or the log. holdKey() and change() run no frame themselves.
 */
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/GameClasses.h"
#include "clinic/Needle_Removal.h"
#include "petcare/BugFinderStatesControllers.h"
#include "petcare/Bugs.h"
#include "petcare/CleaningStatesController.h"
#include "petcare/CureStateController.h"
#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/Pets.h"
#include "petcare/RemovalStateController.h"
#include "petcare/SoapFoam.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// A small station: the camera at z = -10 looks along +z at the pet's 6 x 6 surface ("Pets",
// layer 8) at z = 0; two foam spots (layer 9) and one under a hidden object; the "BugParent"
// plate low on the pet with two parasites (layer 10) behind it; two needles (layer 11); the
// syringe holder, sponge, shower head, glass with its camera, and the anchors. The hub is a
// full-screen element on the overlay canvas. "Bubbles" is an effect template that ends itself,
// "Splash" one that does not.
inline constexpr const char* kStationScene = R"({"name": "station-test",
  "materials": {"dirty": {"colour": "#806040"}, "clean": {"colour": "#f0e0c0"}},
  "animators": {"pet": {"parameters": ["nailState"], "states": [
     {"name": "needles", "when": {"nailState": true}, "rotations": {"Pet": [0, 0, 10]}}, {"name": "idle"}]}},
  "templates": {
    "Bubbles": {"name": "Bubbles", "tag": "Effect", "components": [{"type": "ParticleSystem", "looping": false,
                "duration": 0.2, "lifetime": 0.3, "emissionRate": 20, "endAction": "Destroy"}]},
    "Splash": {"name": "Splash", "tag": "Effect", "rotation": [0, 90, 0]}
  },
  "objects": [
    {"name": "Registry", "components": [{"type": "GameManager", "currentPet": "PetRoot/Pet", "magnifyingGlass": "Glass",
      "sponge": "Sponge", "spongeBubbleParticle": "Splash", "showerHeading": "Shower", "camAnchor": "CamAnchor",
      "deadBubble": "Bubbles", "syringe": "SyringeHolder", "parasiticPosition": "Anchors/Parasitic",
      "removalPosition": "Anchors/Removal", "firstPos": "Anchors/First"}]},
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "cullingMask": 1}]},
    {"name": "CamAnchor"},
    {"name": "Anchors", "children": [
      {"name": "First", "position": [0, 0, -9], "rotation": [0, 0, 0]},
      {"name": "Parasitic", "position": [0, -1, -8], "rotation": [5, 0, 0]},
      {"name": "Removal", "position": [0, 0, -8], "rotation": [0, 0, 0]}]},
    {"name": "PetRoot", "components": [{"type": "Animator", "controller": "pet"}], "children": [
      {"name": "Pet", "tag": "Pets", "layer": 8, "components": [{"type": "BoxCollider", "size": [6, 6, 0.2]},
        {"type": "MeshRenderer", "mesh": "box", "material": "dirty"},
        {"type": "Pets", "dirtyMaterial": "dirty", "cleanMaterial": "clean"}], "children": [
        {"name": "Foam0", "tag": "Foam", "layer": 9, "position": [-1, 1, -0.3], "components": [
          {"type": "BoxCollider", "size": [0.5, 0.5, 0.2]}, {"type": "SoapFoam"}],
          "children": [{"name": "Effect", "components": [{"type": "ParticleSystem", "playOnStart": false}]}]},
        {"name": "Foam1", "tag": "Foam", "layer": 9, "position": [1, 1, -0.3], "components": [
          {"type": "BoxCollider", "size": [0.5, 0.5, 0.2]}, {"type": "SoapFoam"}],
          "children": [{"name": "Effect", "components": [{"type": "ParticleSystem", "playOnStart": false}]}]},
        {"name": "Hidden", "active": false, "children": [
          {"name": "Foam2", "tag": "Foam", "layer": 9, "position": [2, 2, -0.3], "components": [
            {"type": "BoxCollider", "size": [0.5, 0.5, 0.2]}, {"type": "SoapFoam"}]}]},
        {"name": "BugParent", "tag": "BugParent", "layer": 12, "position": [0, -1.5, -0.6], "components": [
          {"type": "BoxCollider", "size": [1.6, 0.8, 0.1]}]},
        {"name": "Bug0", "tag": "Bugs", "layer": 10, "position": [-0.4, -1.5, -0.3], "components": [
          {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "isKinematic": true}, {"type": "Bugs"}]},
        {"name": "Bug1", "tag": "Bugs", "layer": 10, "position": [0.4, -1.5, -0.3], "components": [
          {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "isKinematic": true}, {"type": "Bugs"}]},
        {"name": "Needle0", "layer": 11, "position": [-2, 0, -0.4], "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.2]},
          {"type": "SkinnedMeshRenderer", "mesh": "blob"}, {"type": "Needle_Removal", "id": 2}],
          "children": [{"name": "Pin", "components": [{"type": "SphereCollider", "radius": 0.05},
                                                      {"type": "Rigidbody", "isKinematic": true}]}]},
        {"name": "Needle1", "layer": 11, "position": [2, 0, -0.4], "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.2]},
          {"type": "SkinnedMeshRenderer", "mesh": "blob"}, {"type": "Needle_Removal", "id": 2}]}]}]},
    {"name": "SyringeHolder", "position": [0, 3, -3], "children": [{"name": "Syringe", "position": [0, 0, 0.1]}]},
    {"name": "Sponge", "active": false, "position": [0, 3, -3]},
    {"name": "Shower", "active": false, "position": [0, 0, -7]},
    {"name": "Glass", "active": false, "position": [0, 2, -2], "children": [
      {"name": "GlassCam", "components": [{"type": "Camera", "depth": 1}]}]},
    {"name": "Overlay", "components": [{"type": "Canvas"}], "children": [
      {"name": "Hub", "components": [{"type": "UiElement", "fillScreen": true},
        {"type": "InputManager", "origin": "Overlay/Hub/Origin", "followerObject": "Overlay/Hub/Hand"},
        {"type": "CleaningStatesController", "layerMask": 256},
        {"type": "BugFinderStatesControllers", "glassCam": "Glass/GlassCam", "layerMask": 256, "layerMask2": 1024},
        {"type": "RemovalStateController", "layerMask": 2048},
        {"type": "CureStateController"}],
       "children": [{"name": "Origin", "position": [540, 300, 0], "components": [{"type": "UiElement", "hitTest": false}]},
                    {"name": "Hand", "components": [{"type": "UiElement", "hitTest": false}]}]}]}
  ]})";

class StationFixture : public TestApp {
protected:
    // The scene text names its components by type, so the game classes are registered here, before
    // any load can ask for them.
    StationFixture() { registerGameClasses(app.classes()); }

    // Loads `text` (the small station unless given) and runs its first frame.
    void load(std::string_view text = kStationScene) {
        std::string error;
        // ASSERT_TRUE returns from load() alone: after a failed load no lookup and no frame runs,
        // and the pointers keep the values they had.
        ASSERT_TRUE(app.scenes().loadTextNow(text, "station-test.json", &error)) << error;
        // A custom `text` without one of these paths leaves that pointer null, and no failure is
        // reported here.
        hub = component<InputManager>("Overlay/Hub");
        registry = component<GameManager>("Registry");
        cleaning = component<CleaningStatesController>("Overlay/Hub");
        finder = component<BugFinderStatesControllers>("Overlay/Hub");
        needles = component<RemovalStateController>("Overlay/Hub");
        cure = component<CureStateController>("Overlay/Hub");
        camera = engine::Camera::main(app);
        // After this frame the hub's machine is in adjustSyringe, the state every test starts from
        // unless it changes it.
        frames(1);
    }

    // Gives null both for an unknown path and for an object without a T, so a test can check for
    // absence; at() is the variant that reports a missing path.
    template <class T>
    T* component(std::string_view path) {
        engine::SceneObject* found = app.findObject(path);
        return found ? found->getComponent<T>() : nullptr;
    }
    engine::SceneObject& at(std::string_view path) {
        engine::SceneObject* found = app.findObject(path);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure with its
        // path is only recorded. The object must exist, because the result is a reference.
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    engine::Transform& transformAt(std::string_view path) { return at(path).transform(); }

    // Where a world point is on the screen now.
    engine::vec2 screenOf(engine::vec3 world) { return engine::vec2(camera->worldToScreenPoint(world, app.screen())); }
    // Holds only for the camera's present pose. After a camera move the point has to be asked for
    // again, as the parasite tap does once its 0.2 s move is over.
    engine::vec2 screenOf(std::string_view path) { return screenOf(transformAt(path).position()); }

    // The pointer stays down until release(). The hub measures a drag from this point, so tests
    // press beside a target and then moveTo() it; a press alone pulls no needle.
    void press(engine::vec2 point) {
        app.input().pushPointer(engine::PointerAction::Down, point);
        frames(1);
    }
    // Jumps straight to `point` in a single frame, with no positions between; a drag lasting n
    // frames takes n calls.
    void moveTo(engine::vec2 point) {
        app.input().pushPointer(engine::PointerAction::Move, point);
        frames(1);
    }
    // The Up event carries its own position, so callers pass the last dragged point to lift the
    // finger where it was.
    void release(engine::vec2 point) {
        app.input().pushPointer(engine::PointerAction::Up, point);
        frames(1);
    }
    // A press 40 pixels below `point`, then drag frames wiggling a pixel around it; released there.
    void rub(engine::vec2 point, int count, bool lift = true) {
        press(point + engine::vec2(0, 40));
        // Successive points always differ by one pixel: a count of 3 gives x offsets 0, 1, 0.
        for (int i = 0; i < count; ++i) moveTo(point + engine::vec2(i % 2, 0));
        // Lifts at the last dragged point: a count of 4 ended on offset 1, and (4 - 1) % 2 is 1. A
        // count of 0 is handled apart because -1 % 2 is -1 in C++. With `lift` false the pointer
        // stays down and the caller has to release it.
        if (lift) release(point + engine::vec2(count > 0 ? (count - 1) % 2 : 0, 0));
    }
    // Only queues the event, so several keys can go down before the same frame, as K and H do in
    // the held-key test. The key counts as held until it is pushed again with `down` false.
    void holdKey(engine::Key key, bool down) { app.input().pushKey(key, down); }

    // Exit of the old state and Enter of the new one have run by the time this returns, outside
    // any frame. Changing to the current state runs both again. The machine keeps pointing at
    // `state`, which must outlive its turn as the current one.
    void change(State& state) { hub->stateMachine->ChangeState(state); }
    // Compares addresses, so two states of the same class are told apart.
    bool in(const State* state) const { return hub->stateMachine->CurrentState() == state; }

    // Counts matching entries at any log level. An entry holding the fragment twice counts once.
    int logCount(std::string_view fragment) const {
        int count = 0;
        for (const auto& entry : logs.entries) {
            if (entry.message.find(fragment) != std::string::npos) ++count;
        }
        return count;
    }
    static bool near(engine::vec3 a, engine::vec3 b, float tolerance = 1e-3f) {
        // Straight-line distance, not a per-axis test: with tolerance 0.02, an offset of (0.015,
        // 0.015, 0) fails, its length being about 0.021.
        return glm::length(a - b) <= tolerance;
    }

    // Set by load() and null before it. The fixture does not own these components and never
    // deletes them; they belong to the loaded scene.
    InputManager* hub = nullptr;
    GameManager* registry = nullptr;
    CleaningStatesController* cleaning = nullptr;
    BugFinderStatesControllers* finder = nullptr;
    RemovalStateController* needles = nullptr;
    CureStateController* cure = nullptr;
    // screenOf() projects through this camera, not through the glass's own GlassCam.
    engine::Camera* camera = nullptr;
};

}  // namespace pawmend::testing
