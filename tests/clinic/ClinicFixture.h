/*
 * Builds a small clinic scene in code and plays it frame by frame, so that tests can act as the
 * player and look at the result. The constructor prepares the class registry and an in-memory
 * store; a test then calls build() once, which creates the objects, wires them into the controller
 * and the director and ends construction. After that, drag(), rub() and runUntil() push pointer
 * input and run frames, and the small predicates compare the camera, the spikes and the log with
 * what is expected. The member pointers are the shared state: the app owns the objects, and apart
 * from the store they are null until build() has run.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "app/GameClasses.h"
#include "clinic/BloodArea.h"
#include "clinic/DecalDetector.h"
#include "clinic/Gauze.h"
#include "clinic/MoveObjectOnGround.h"
#include "clinic/Needle_Removal.h"
#include "clinic/OptimizeSkinnedMesh.h"
#include "clinic/ScarDetector.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "shell/Manager.h"
#include "shell/PrefManager.h"
#include "shell/UiManager.h"
#include "support/TestApp.h"

namespace pawmend::testing {

// Layers of the small clinic.
inline constexpr int kBodyLayer = 8;
inline constexpr int kGroundLayer = 9;
inline constexpr int kBloodLayer = 10;
inline constexpr int kSurfaceLayer = 11;
inline constexpr int kSpikeLayer = 12;
inline constexpr int kDecalLayer = 13;

// Turns a layer number into the mask the controller's fields take: layer 8 gives 256. Masks are
// joined with |, so passing a bare layer number would select the wrong layers.
inline int bit(int layer) { return 1 << layer; }

// A 4 x 4 quad in the x-y plane at z = 0, facing the camera (-z). Blend shape 0 ("Swell") brings
// every vertex 1 unit towards the camera, so at weight 100 the quad stands at z = -1.
inline engine::MeshPtr bodyMesh() {
    // Each call makes a new mesh, so no two renderers share one.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Body";
    mesh->positions = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    // Both triangles are wound so that the cross product of their edges points to -z, the same way
    // as the normals.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    // A blend shape needs one offset per vertex, hence 4 here as for the normals.
    mesh->blendShapes.push_back({"Swell", std::vector<engine::vec3>(4, {0, 0, -1}), {}});
    return mesh;
}

// A clinic built in code: the camera and six anchors, a scar dog and a decal dog, the scar rig
// with two markers, two blood patches and two spikes, the machine with its spray, the cotton, the
// ground marker, the gauze with two bands, the overlay canvas with the full-screen controller and
// the on-screen hand, the level labels and the finish panel, and the director. The camera looks
// along +z from z = -10 at the dog's quad at z = 0.
class ClinicFixture : public TestApp {
protected:
    // Class fields are reset because they outlive a single test; values left by an earlier one
    // would otherwise carry over.
    ClinicFixture() {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
        auto owned = std::make_unique<engine::MemoryStore>();
        // The plain pointer is taken before ownership moves to the app, as `owned` is empty
        // afterwards.
        store = owned.get();
        app.setStore(std::move(owned));
    }

    // The position is local, so it is relative to the parent when there is one. Without a layer
    // the object is on layer 0.
    engine::SceneObject& object(std::string name, engine::SceneObject* parent = nullptr, engine::vec3 position = {},
                                int layer = 0) {
        engine::SceneObject& made = app.createObject(std::move(name), parent);
        made.transform().setLocalPosition(position);
        made.setLayer(layer);
        return made;
    }
    // `anchors` must exist first, since it becomes the parent. Angles are in degrees.
    engine::Transform& anchor(std::string name, engine::vec3 position, engine::vec3 euler) {
        engine::SceneObject& made = object(std::move(name), anchors, position);
        made.transform().setEulerAngles(euler);
        return made.transform();
    }
    // Adds the collider before T, so T joins an object that already has its box. Returns the T,
    // not the collider.
    template <class T>
    T* box(engine::SceneObject& on, engine::vec3 size) {
        auto* collider = on.addComponent<engine::BoxCollider>();
        collider->size = size;
        return on.addComponent<T>();
    }
    // The mesh is set before the weight, because blend shape 0 belongs to the mesh.
    engine::SkinnedMeshRenderer* skinned(engine::SceneObject& on, float weight) {
        auto* renderer = on.addComponent<engine::SkinnedMeshRenderer>();
        renderer->setMesh(bodyMesh());
        renderer->setBlendShapeWeight(0, weight);
        return renderer;
    }
    // A dog: child 0 "Body" with the skinned quad, its mesh collider and OptimizeSkinnedMesh.
    engine::SceneObject& dog(std::string name) {
        engine::SceneObject& made = object(std::move(name));
        // Created first so that it is child 0; anything else a dog gets, such as the marks, has to
        // be added after this.
        engine::SceneObject& body = object("Body", &made, {}, kBodyLayer);
        skinned(body, 0.0f);
        body.addComponent<engine::MeshCollider>();
        body.addComponent<OptimizeSkinnedMesh>();
        return made;
    }
    // A spike starts closed, with its renderer and box collider both disabled, which is the state
    // spikeClosed() checks.
    engine::SceneObject& spike(std::string name, engine::vec3 position, int id) {
        engine::SceneObject& made = object(std::move(name), scarRig, position, kSpikeLayer);
        made.setTag("spike");
        auto* collider = made.addComponent<engine::BoxCollider>();
        collider->size = engine::vec3(0.4f);
        collider->setEnabled(false);
        skinned(made, 0.0f)->setEnabled(false);
        made.addComponent<Needle_Removal>()->id = id;
        engine::SceneObject& pin = object("Pin", &made, {0, 0, 0.1f});
        pin.addComponent<engine::SphereCollider>()->radius = 0.05f;
        // Kinematic, so physics does not pull the pin away before something releases it.
        pin.addComponent<engine::Rigidbody>()->setKinematic(true);
        return made;
    }
    engine::SceneObject& bloodPatch(std::string name, engine::vec3 position, float cutoff) {
        engine::SceneObject& made = object(std::move(name), scarRig, position, kBloodLayer);
        made.setTag("blood");
        // The template's T is the renderer here, so one call adds both the collider and the
        // renderer.
        auto* renderer = box<engine::MeshRenderer>(made, {0.5f, 0.5f, 0.2f});
        // Each patch has its own material, so a change of cutoff on one patch does not show on the
        // other.
        auto material = std::make_shared<engine::Material>("Blood");
        material->setFloatProperty(engine::kCutoffProperty, cutoff);
        renderer->setSharedMaterial(material);
        made.addComponent<BloodArea>();
        return made;
    }
    // Needs `gauzeObject` to be set, as the band becomes its child.
    engine::SkinnedMeshRenderer* band(std::string name) {
        return skinned(object(std::move(name), gauzeObject), 100.0f);
    }

    // Builds the clinic with the saved level `level` in one construction, as a scene load does:
    // every field is set before the first callback, and hidden objects run none.
    void build(int level, float bloodCutoff = 0.5f) {
        // Saved before any object exists, so that whatever reads the level in its first callback
        // finds it.
        store->setInt(PrefManager::currentLevel, level);
        app.beginConstruction();

        // No anchor shares this position, so cameraAt() is false for all six until something moves
        // the camera.
        cameraObject = &object("Camera", nullptr, {0, 0, -10});
        cameraObject->setTag(std::string(engine::kMainCameraTag));
        camera = cameraObject->addComponent<engine::Camera>();

        // Has to come before the first anchor() call; with a null parent the anchors would end up
        // at the root.
        anchors = &object("Anchors");
        camPosStart = &anchor("Start", {0, 1, -11}, {5, 0, 0});
        camPosScar = &anchor("Scar", {0, 0, -8}, {4, 0, 0});
        camPosCotton = &anchor("Cotton", {0.5f, 0, -8}, {0, 4, 0});
        camPosSpike = &anchor("Spike", {0, 0.5f, -8}, {0, 0, 0});
        // 356 degrees is the same turn as -4. From the cotton anchor's 4 degrees the short way is
        // 8 degrees, while blending the plain numbers would swing through 352.
        camPosDecal = &anchor("Decal", {-0.5f, 0, -9}, {0, 356, 0});
        camPosFinisDecal = &anchor("FinisDecal", {0, 2, -12}, {10, 0, 0});

        // Seen from the camera, the dog's quad at z = 0 comes first, then the surface's front face
        // at 0.4 and the ground's at 1.9, so the layer masks decide which one a ray may hit.
        object("Ground", nullptr, {0, 0, 2}, kGroundLayer).addComponent<engine::BoxCollider>()->size = {40, 40, 0.2f};
        object("Surface", nullptr, {0, 0, 0.5f}, kSurfaceLayer).addComponent<engine::BoxCollider>()->size = {6, 6,
                                                                                                             0.2f};

        scarDog = &dog("ScarDog");
        auto* animator = scarDog->addComponent<engine::Animator>();
        animator->addParameter("isInjured");
        animator->addParameter("isHealed");
        animator->addState({"Injured", {{"isInjured", true}}, {{"", 0, 100.0f}}, {}});
        animator->addState({"Healed", {{"isHealed", true}}, {{"", 0, 50.0f}}, {}});
        // The one state without a condition; the two before it each need their own parameter to be
        // true.
        animator->addState({"Idle", {}, {{"", 0, 0.0f}}, {}});
        scarDog->setActive(false);

        decalDog = &dog("DecalDog");
        // Parented to the decal dog, so the marks are hidden and shown together with it.
        marks = &object("Marks", decalDog);
        for (float x : {-1.0f, 1.0f}) {
            // Mark0 is at x = -1 and Mark1 at x = 1. Their boxes span z from -0.5 to -0.3, in
            // front of the quad.
            engine::SceneObject& mark = object(x < 0 ? "Mark0" : "Mark1", marks, {x, 0, -0.4f}, kDecalLayer);
            box<DecalDetector>(mark, {0.5f, 0.5f, 0.2f});
        }
        decalDog->setActive(false);

        scarRig = &object("ScarRig");
        // The rig is laid out in rows, scars at y = 1, spikes at y = 0 and blood at y = -1, each
        // with one target at x = -1 and one at x = 1, so no two of their boxes overlap.
        for (float x : {-1.0f, 1.0f}) {
            engine::SceneObject& marker = object(x < 0 ? "Scar0" : "Scar1", scarRig, {x, 1, -0.4f});
            marker.setTag("scarDetect");
            box<ScarDetector>(marker, {0.5f, 0.5f, 0.2f});
            // Appended and not replaced: a second build() on the same fixture would leave four
            // markers in the list.
            scarMarkers.push_back(&marker);
        }
        // A braced list is evaluated from left to right, so Blood0 is created before Blood1.
        bloodPatches = {&bloodPatch("Blood0", {-1, -1, -0.3f}, bloodCutoff),
                        &bloodPatch("Blood1", {1, -1, -0.3f}, bloodCutoff)};
        tweezers = &spike("Spike0", {-1, 0, -0.5f}, 0);
        tweezers1 = &spike("Spike1", {1, 0, -0.5f}, 1);

        machine = &object("Machine");
        head1 = &object("Head1", machine);
        head2 = &object("Head2", machine);
        spray = object("Spray", machine).addComponent<engine::ParticleSystem>();
        // The spray starts with nothing coming out, so any later emission was turned on by the
        // code under test.
        spray->emissionRateMultiplier = 0.0f;

        cotton = &object("Cotton");
        cotton->addComponent<engine::MeshRenderer>();
        object("Pad", cotton).addComponent<engine::MeshRenderer>();
        // A renderer on an inactive child, which lets a test tell whether code that walks the
        // cotton's renderers includes hidden ones.
        engine::SceneObject& hiddenPad = object("HiddenPad", cotton);
        hiddenPad.addComponent<engine::MeshRenderer>();
        hiddenPad.setActive(false);

        pointerObject = &object("Pointer", nullptr, {0, 0, 2});

        // At x = 3 it stands beside the quad, which ends at x = 2. It must be set before the
        // band() calls below.
        gauzeObject = &object("Gauze", nullptr, {3, 0, -0.6f});
        gauze = gauzeObject->addComponent<Gauze>();
        gauze->destination = 0.0f;
        gauze->band_1 = band("Band1");
        gauze->band_2 = band("Band2");
        gauzeObject->setActive(false);

        blur1 = &object("Blur1");
        blur2 = &object("Blur2");
        sadParticle = &object("Sad");
        happyParticle = &object("Happy");
        for (engine::SceneObject* effect : {blur1, blur2, sadParticle, happyParticle}) effect->setActive(false);

        engine::SceneObject& overlay = object("Overlay");
        overlay.addComponent<engine::Canvas>();
        engine::SceneObject& controllerObject = object("Controller", &overlay);
        controllerObject.addComponent<engine::UiElement>()->fillScreen = true;
        controller = controllerObject.addComponent<MoveObjectOnGround>();
        origin = object("Origin", &controllerObject).addComponent<engine::UiElement>();
        hand = object("Hand", &controllerObject).addComponent<engine::UiElement>();
        // Both lie under the full-screen controller as children; with hit testing off they do not
        // take a press meant for it.
        origin->hitTest = hand->hitTest = false;

        currentLabel = object("CurrentLevel").addComponent<engine::TextLabel>();
        nextLabel = object("NextLevel").addComponent<engine::TextLabel>();
        finishPanel = &object("FinishPanel");
        finishPanel->setActive(false);
        auto* ui = object("Labels").addComponent<UiManager>();
        ui->currentLevelText = currentLabel;
        ui->nextLevelText = nextLabel;
        ui->finishLevelCanvas = finishPanel;

        // The references are filled in by hand, as a scene file would do, and have to be set while
        // construction is still open.
        controller->blur1 = blur1;
        controller->blur2 = blur2;
        controller->pointer = pointerObject;
        controller->machine = machine;
        controller->shaver = head1;
        controller->cotton = cotton;
        controller->tweezers = tweezers;
        controller->tweezers1 = tweezers1;
        // The field is called `gauge`, but it takes the gauze object.
        controller->gauge = gauzeObject;
        controller->origin = origin;
        controller->followerObject = hand;
        controller->sadParticle = sadParticle;
        controller->happyParticle = happyParticle;
        controller->particle = spray;
        controller->camPosStart = camPosStart;
        controller->camPosScar = camPosScar;
        controller->camPosCotton = camPosCotton;
        controller->camPosSpike = camPosSpike;
        controller->camPosDecal = camPosDecal;
        controller->camPosFinisDecal = camPosFinisDecal;
        controller->layerMask = bit(kBodyLayer);
        controller->layerMask2 = bit(kSpikeLayer);
        controller->groundPlaneMask = bit(kGroundLayer);
        // Two layers, 1024 | 2048 = 3072, so the ray can land on a blood patch or on the surface
        // behind the dog.
        controller->cottonMask = bit(kBloodLayer) | bit(kSurfaceLayer);
        controller->scarDetector = bit(kScarMarkerLayer);
        controller->decalMask = bit(kDecalLayer);

        manager = object("Director").addComponent<Manager>();
        manager->scarRig = scarRig;
        // One dog in each list, both inactive at this point.
        manager->scarDogList = {scarDog};
        manager->decalDogList = {decalDog};
        manager->shaver_1 = head1;
        manager->shaver_2 = head2;
        // Closes what beginConstruction() opened. A field assigned after this would come too late
        // for the first callbacks.
        app.finishConstruction();
    }

    // Runs frames until the game time reaches `seconds` (within half a frame).
    void runUntil(double seconds) {
        while (app.time().time() + kFrame / 2 < seconds) app.frame(kFrame);
    }

    // Where a world point is on the screen now.
    engine::vec2 screenOf(engine::vec3 world) { return engine::vec2(camera->worldToScreenPoint(world, app.screen())); }
    // Uses the object's own position. The result goes stale when the camera moves, so ask again
    // after it has.
    engine::vec2 screenOf(const engine::SceneObject& target) { return screenOf(target.transform().position()); }

    // A press at `from`, a frame; then one frame per point of `path` with the pointer there (each
    // a drag event once it is 5 pixels from the press); then the release and a frame.
    void drag(engine::vec2 from, std::initializer_list<engine::vec2> path, bool release = true) {
        // The press gets a frame of its own, so it is handled before the first move arrives.
        app.input().pushPointer(engine::PointerAction::Down, from);
        frames(1);
        for (engine::vec2 point : path) {
            app.input().pushPointer(engine::PointerAction::Move, point);
            frames(1);
        }
        // With `release` false the pointer stays down, and the caller has to send the Up itself.
        if (!release) return;
        // Lets go at the last point of the path, or at the press when the path is empty; an
        // initializer_list has no back().
        app.input().pushPointer(engine::PointerAction::Up, path.size() ? *(path.end() - 1) : from);
        frames(1);
    }
    // `count` drag events over `target`, the pointer wiggling by a pixel around it.
    void rub(const engine::SceneObject& target, int count) {
        // Worked out once, before the press, so the pointer does not follow the target if the
        // camera moves during the rub.
        const engine::vec2 at = screenOf(target);
        // Pressed 40 pixels away from the target, so that even the first move is past the 5 pixels
        // a drag needs.
        app.input().pushPointer(engine::PointerAction::Down, at + engine::vec2(0, 40));
        frames(1);
        for (int i = 0; i < count; ++i) {
            // The offset alternates between 0 and 1 pixel, so the pointer really moves in every
            // frame. With a count of 4 it ends on 1, and the release uses the same offset.
            app.input().pushPointer(engine::PointerAction::Move, at + engine::vec2(i % 2, 0));
            frames(1);
        }
        // Released where it last moved, so the release frame brings no drag of its own.
        app.input().pushPointer(engine::PointerAction::Up, at + engine::vec2(count > 0 ? (count - 1) % 2 : 0, 0));
        frames(1);
    }

    // Compares the distance between the points, not each axis, and a distance equal to the
    // tolerance still counts.
    bool near(engine::vec3 a, engine::vec3 b, float tolerance = 1e-4f) const { return glm::length(a - b) <= tolerance; }
    // Rotations that turn the forward and up axes to within 1e-4 of each other.
    bool sameRotation(engine::quat a, engine::quat b) const {
        // Two axes pin down a rotation completely. The quaternions' own numbers are not compared,
        // because q and -q are the same rotation.
        const engine::vec3 forward{0, 0, 1}, up{0, 1, 0};
        return near(a * forward, b * forward) && near(a * up, b * up);
    }
    // The tolerance is tight, so this holds only once the camera has arrived, not while it is
    // close.
    bool cameraAt(const engine::Transform& anchorTransform) const {
        return near(cameraObject->transform().position(), anchorTransform.position()) &&
               sameRotation(cameraObject->transform().rotation(), anchorTransform.rotation());
    }
    // Looks for the fragment anywhere in any message logged so far, so it cannot tell a new
    // message from an earlier one.
    bool logged(std::string_view fragment) const {
        for (const auto& entry : logs.entries) {
            if (entry.message.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    // Not the opposite of spikeClosed(): when only one of the two components is enabled, both
    // return false. The object must come from spike(), as the components are used without a null
    // check.
    bool spikeOpen(const engine::SceneObject& spikeObject) const {
        return spikeObject.getComponent<engine::SkinnedMeshRenderer>()->enabled() &&
               spikeObject.getComponent<engine::BoxCollider>()->enabled();
    }
    bool spikeClosed(const engine::SceneObject& spikeObject) const {
        return !spikeObject.getComponent<engine::SkinnedMeshRenderer>()->enabled() &&
               !spikeObject.getComponent<engine::BoxCollider>()->enabled();
    }

    // Set by the constructor, unlike the pointers below. The app owns the store, so this one must
    // not be deleted.
    engine::MemoryStore* store = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* anchors = nullptr;
    engine::Transform* camPosStart = nullptr;
    engine::Transform* camPosScar = nullptr;
    engine::Transform* camPosCotton = nullptr;
    engine::Transform* camPosSpike = nullptr;
    engine::Transform* camPosDecal = nullptr;
    engine::Transform* camPosFinisDecal = nullptr;
    engine::SceneObject* scarDog = nullptr;
    engine::SceneObject* decalDog = nullptr;
    engine::SceneObject* marks = nullptr;
    engine::SceneObject* scarRig = nullptr;
    // Index 0 is the marker at x = -1 and index 1 the one at x = 1; the blood patches follow the
    // same order.
    std::vector<engine::SceneObject*> scarMarkers;
    std::vector<engine::SceneObject*> bloodPatches;
    // Holds the object named Spike0 with id 0, and `tweezers1` holds Spike1 with id 1.
    engine::SceneObject* tweezers = nullptr;
    engine::SceneObject* tweezers1 = nullptr;
    engine::SceneObject* machine = nullptr;
    // Given to both the controller, as its shaver, and the director, as its first one, so the two
    // act on the same object.
    engine::SceneObject* head1 = nullptr;
    engine::SceneObject* head2 = nullptr;
    engine::ParticleSystem* spray = nullptr;
    engine::SceneObject* cotton = nullptr;
    engine::SceneObject* pointerObject = nullptr;
    engine::SceneObject* gauzeObject = nullptr;
    Gauze* gauze = nullptr;
    engine::SceneObject* blur1 = nullptr;
    engine::SceneObject* blur2 = nullptr;
    engine::SceneObject* sadParticle = nullptr;
    engine::SceneObject* happyParticle = nullptr;
    MoveObjectOnGround* controller = nullptr;
    engine::UiElement* origin = nullptr;
    engine::UiElement* hand = nullptr;
    engine::TextLabel* currentLabel = nullptr;
    engine::TextLabel* nextLabel = nullptr;
    engine::SceneObject* finishPanel = nullptr;
    Manager* manager = nullptr;
};

}  // namespace pawmend::testing
