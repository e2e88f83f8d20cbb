/*
 * Turns finger drags on the clinic screen into tool strokes and moves the clinic from stage to
 * stage. A drag sends the on-screen hand after the finger and casts a camera ray through it; the
 * level kind, then the tool stage, picks the stroke, which moves its tool by tween and calls the
 * component the ray hits. The stage methods switch tools and start a camera flight, and the flight
 * to the scar view ends in a fresh bake of the dog's collider. The stage is a class-level value,
 * so it must be set for a level and cannot be assumed fresh with a new scene.
 */
#include "clinic/MoveObjectOnGround.h"

#include <optional>

#include "clinic/BloodArea.h"
#include "clinic/DecalDetector.h"
#include "clinic/Needle_Removal.h"
#include "clinic/OptimizeSkinnedMesh.h"
#include "clinic/ScarDetector.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "shell/Manager.h"

namespace {

// Unset references are skipped, so a stage change still runs to its end in a scene that lacks one
// of the objects.
void show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// A spike object is switched by its renderer and its box collider; its object stays active.
void enableSpike(const engine::Ref<engine::SceneObject>& spike, bool enabled) {
    if (!spike) return;
    // Renderer and collider are looked up separately, so a spike with only one of them still has
    // that one switched. A Needle_Removal on the same object stops refreshing the hand vector once
    // this renderer is off.
    if (auto* renderer = spike->getComponent<engine::SkinnedMeshRenderer>()) renderer->setEnabled(enabled);
    if (auto* collider = spike->getComponent<engine::BoxCollider>()) collider->setEnabled(enabled);
}

// Pointer positions are screen pixels and serve directly as world positions of the UI elements,
// with z at 0.
engine::vec3 onScreen(engine::vec2 position) { return {position.x, position.y, 0.0f}; }

// The nearest hit on the layers of `mask`, with no length limit.
std::optional<engine::RaycastHit> cast(engine::App& app, const engine::Ray& ray, int mask) {
    // The mask fields are signed, and the conversion keeps their bits: layer 15 alone is 32768,
    // and a mask with layer 31 set, negative as an int, still selects that layer.
    return engine::PhysicsWorld::of(app).raycast(ray, std::nullopt, static_cast<unsigned>(mask));
}

}  // namespace

void MoveObjectOnGround::Describe(engine::ClassInfo<MoveObjectOnGround>& info) {
    info.field("blur1", &MoveObjectOnGround::blur1)
        .field("blur2", &MoveObjectOnGround::blur2)
        .field("pointer", &MoveObjectOnGround::pointer)
        .field("machine", &MoveObjectOnGround::machine)
        .field("shaver", &MoveObjectOnGround::shaver)
        .field("cotton", &MoveObjectOnGround::cotton)
        .field("tweezers", &MoveObjectOnGround::tweezers)
        .field("tweezers1", &MoveObjectOnGround::tweezers1)
        .field("gauge", &MoveObjectOnGround::gauge)
        .field("origin", &MoveObjectOnGround::origin)
        .field("followerObject", &MoveObjectOnGround::followerObject)
        .field("sadParticle", &MoveObjectOnGround::sadParticle)
        .field("happyParticle", &MoveObjectOnGround::happyParticle)
        .field("particle", &MoveObjectOnGround::particle)
        .field("camPosStart", &MoveObjectOnGround::camPosStart)
        .field("camPosScar", &MoveObjectOnGround::camPosScar)
        .field("camPosCotton", &MoveObjectOnGround::camPosCotton)
        .field("camPosSpike", &MoveObjectOnGround::camPosSpike)
        .field("camPosDecal", &MoveObjectOnGround::camPosDecal)
        .field("camPosFinisDecal", &MoveObjectOnGround::camPosFinisDecal)
        .field("layerMask", &MoveObjectOnGround::layerMask)
        .field("layerMask2", &MoveObjectOnGround::layerMask2)
        .field("groundPlaneMask", &MoveObjectOnGround::groundPlaneMask)
        .field("cottonMask", &MoveObjectOnGround::cottonMask)
        .field("scarDetector", &MoveObjectOnGround::scarDetector)
        .field("decalMask", &MoveObjectOnGround::decalMask)
        .operation("ChangeStateRazor", &MoveObjectOnGround::ChangeStateRazor)
        .operation("MoveCamera", &MoveObjectOnGround::MoveCamera)
        .operation("RunMachine", &MoveObjectOnGround::RunMachine)
        .operation("AdjustScarMachine", &MoveObjectOnGround::AdjustScarMachine)
        .operation("ChangeCottonState", &MoveObjectOnGround::ChangeCottonState)
        .operation("MoveCamera3", &MoveObjectOnGround::MoveCamera3)
        .operation("ChangeSpikeState", &MoveObjectOnGround::ChangeSpikeState)
        .operation("MoveCamera2", &MoveObjectOnGround::MoveCamera2)
        .operation("OpenFirstSpike", &MoveObjectOnGround::OpenFirstSpike)
        .operation("OpenSecondSpike", &MoveObjectOnGround::OpenSecondSpike)
        .operation("ChangeGaugeState", &MoveObjectOnGround::ChangeGaugeState)
        .operation("ChangeDecalLevel", &MoveObjectOnGround::ChangeDecalLevel)
        .operation("AdjustDecalMachine", &MoveObjectOnGround::AdjustDecalMachine)
        .operation("ClearInputData", &MoveObjectOnGround::ClearInputData)
        .classFields([] {
            // Class-level values belong to no instance, so creating a new controller does not put
            // them back; this function does.
            MoveObjectOnGround::state = STT::cotton;
            MoveObjectOnGround::ResetClassFields();
        });
}

// The clinic renders at half the display's size. Halving the display's own size rather than the
// current resolution keeps a second start of the scene from halving again.
void MoveObjectOnGround::onStart() {
    engine::Screen& screen = app().screen();
    screen.requestResolution(screen.deviceWidth() / 2, screen.deviceHeight() / 2);
}

// Developer keys.
void MoveObjectOnGround::onFrame() {
    // These go through the ordinary stage methods, so H and J change the tools, the stage and the
    // camera together, while N and M only swap the two spikes and leave the stage as it is.
    const engine::Input& input = app().input();
    if (input.keyWentDown(engine::Key::H)) ChangeCottonState();
    if (input.keyWentDown(engine::Key::J)) {
        ChangeSpikeState();
        OpenFirstSpike();
    }
    if (input.keyWentDown(engine::Key::N)) OpenFirstSpike();
    if (input.keyWentDown(engine::Key::M)) OpenSecondSpike();
    if (input.keyWentDown(engine::Key::V)) {
        if (Manager* manager = Manager::Instance()) manager->IncreaseLevel();
    }
}

// ---- stages ----

void MoveObjectOnGround::ChangeStateRazor() {
    // Prepares the view and the tools for shaving but does not write `state`. SetRazorStage does
    // that, and until it has been called a drag in a scar level still runs the stroke of the
    // earlier stage.
    AdjustScarMachine();
    show(sadParticle, true);
    // The dog must have been set through currentDog() before this runs. Without a dog or an
    // Animator the error is logged and the rest of the stage still starts.
    animController = currentCharacter ? currentCharacter->getComponent<engine::Animator>() : nullptr;
    if (animController) {
        animController->setBool("isInjured", true);
    } else {
        app().log().error("MoveObjectOnGround: the dog of the level has no Animator");
    }
    // The name must match the operation registered in Describe. The camera waits 1 s and then
    // travels for 0.8 s, so RunMachine follows about 1.8 s after this call.
    callLater("MoveCamera", 1.0);
    show(cotton, false);
    show(machine, true);
}

// The director holds both shavers. This and AdjustDecalMachine set them as a pair with opposite
// values, so a change to one method needs its mirror in the other.
void MoveObjectOnGround::AdjustScarMachine() {
    Manager* manager = Manager::Instance();
    if (!manager) return;
    show(manager->shaver_1, true);
    show(manager->shaver_2, false);
}

void MoveObjectOnGround::RunMachine() {
    // Child order matters: the skinned body with its OptimizeSkinnedMesh has to be the dog's first
    // child. In the normal flow this runs after the isInjured flag was set and the camera has
    // arrived, so the bake takes the pose the dog has by then, not the one it started in.
    engine::Transform* body = currentCharacter ? currentCharacter->transform().child(0) : nullptr;
    OptimizeSkinnedMesh* optimizer = body ? body->object().getComponent<OptimizeSkinnedMesh>() : nullptr;
    if (optimizer) {
        optimizer->UpdateCollider();
    } else {
        app().log().error("MoveObjectOnGround: the dog's child 0 has no OptimizeSkinnedMesh");
    }
    show(blur2, true);
}

void MoveObjectOnGround::ChangeCottonState() {
    show(cotton, true);
    show(machine, false);
    // The next drag event already runs the cotton stroke, even while the camera is still on its
    // 0.5 s flight.
    state = STT::cotton;
    MoveCamera3();
}

void MoveObjectOnGround::ChangeSpikeState() {
    show(cotton, false);
    show(machine, false);
    state = STT::spike;
    MoveCamera2();
    // Spikes are pulled one at a time: the second stays hidden, with its collider off, until
    // OpenSecondSpike is called.
    OpenFirstSpike();
}

void MoveObjectOnGround::OpenFirstSpike() {
    enableSpike(tweezers, true);
    enableSpike(tweezers1, false);
}

// Called by Needle_Removal::Hide when the spike with id 0 is out.
void MoveObjectOnGround::OpenSecondSpike() {
    enableSpike(tweezers, false);
    enableSpike(tweezers1, true);
}

// Showing the gauze starts its bandage.
void MoveObjectOnGround::ChangeGaugeState() { show(gauge, true); }

// Leaves `state` alone, because in a decal level onDrag goes by Manager::gameState and does not
// look at the stage.
void MoveObjectOnGround::ChangeDecalLevel() {
    AdjustDecalMachine();
    MoveCameraToPosition(camPosDecal.get(), 0.8f);
}

void MoveObjectOnGround::AdjustDecalMachine() {
    Manager* manager = Manager::Instance();
    if (!manager) return;
    show(manager->shaver_2, true);
    show(manager->shaver_1, false);
}

// ---- camera ----

bool MoveObjectOnGround::moveCamera(engine::Transform* anchor, double positionTime, double rotationTime,
                                    engine::Tween* positionTween) {
    // Camera and anchor are both checked before a tween starts. On false the camera has not been
    // sent anywhere and `positionTween` is left unwritten, so a caller must not use it.
    engine::Camera* camera = engine::Camera::main(app());
    if (!camera || !anchor) {
        app().log().error(camera ? "MoveObjectOnGround: a camera anchor is not set"
                                 : "MoveObjectOnGround: no main camera");
        return false;
    }
    engine::TweenSystem& tweens = app().tweens();
    engine::Tween position = tweens.moveTo(camera->transform(), anchor->position(), positionTime);
    tweens.rotateTo(camera->transform(), anchor->eulerAngles(), rotationTime);
    if (positionTween) *positionTween = position;
    return true;
}

void MoveObjectOnGround::MoveCamera() {
    show(blur1, true);
    engine::Tween position;
    // The position takes 0.8 s and the rotation 1.0 s. The callback hangs on the position tween,
    // so RunMachine comes while the camera still has 0.2 s of turning left.
    if (!moveCamera(camPosScar.get(), 0.8, 1.0, &position)) return;
    // The controller may be gone when the flight ends, so the callback holds a Ref and tests it
    // instead of using a raw `this`.
    engine::Ref<MoveObjectOnGround> self(this);
    position.onComplete([self] {
        if (self) self->RunMachine();
    });
}

void MoveObjectOnGround::MoveCamera3() { moveCamera(camPosCotton.get(), 0.5, 0.5, nullptr); }

void MoveObjectOnGround::MoveCamera2() { moveCamera(camPosSpike.get(), 0.5, 0.5, nullptr); }

void MoveObjectOnGround::MoveCameraToPosition(engine::Transform* pos, float time) {
    moveCamera(pos, time, time, nullptr);
}

// ---- pointer ----

void MoveObjectOnGround::onPointerDown(const std::shared_ptr<engine::PointerEvent>& event) {
    downInput = event;
    // The origin marks where the finger landed. Needle_Removal measures the pull from it: with the
    // origin at x 300 and the hand at 420, the pull is 120 pixels.
    if (origin) origin->transform().setPosition(onScreen(event->position));
}

void MoveObjectOnGround::onPointerUp(const std::shared_ptr<engine::PointerEvent>& event) {
    upInput = event;
    // The hand glides back to the origin, which also brings the pull vector back towards zero.
    if (followerObject && origin)
        app().tweens().moveTo(followerObject->transform(), origin->transform().position(), 0.3);
    // The spray stops at once, and the next stroke builds it up again from 0.
    if (particle) particle->emissionRateMultiplier = 0.0f;
    ClearInputData();
}

// Drops the shared event handles, so the controller does not keep the events of a finished gesture
// alive.
void MoveObjectOnGround::ClearInputData() {
    downInput.reset();
    upInput.reset();
    dragInput.reset();
}

void MoveObjectOnGround::onDrag(const std::shared_ptr<engine::PointerEvent>& event) {
    dragInput = event;
    // The hand trails the finger by its 0.4 s tween. The spike pull is measured from the hand, so
    // it lags in the same way.
    if (followerObject) app().tweens().moveTo(followerObject->transform(), onScreen(event->position), 0.4);

    engine::Camera* camera = engine::Camera::main(app());
    if (!camera) {
        app().log().error("MoveObjectOnGround: no main camera for the drag ray");
        return;
    }
    // The ray goes through the event's position, not the hand's, so strokes land under the finger
    // itself.
    const engine::Ray ray = camera->screenPointToRay(event->position, app().screen());
    // The level kind is tested first: a decal level uses the machine whatever the stage says, and
    // only a scar level consults the stage. In other game states a drag just moves the hand.
    if (Manager::gameState == GameStates::decal) {
        machineStroke(ray, true);
    } else if (Manager::gameState == GameStates::scar) {
        switch (state) {
            case STT::razor:
                machineStroke(ray, false);
                break;
            case STT::cotton:
                cottonStroke(ray);
                break;
            case STT::spike:
                spikeStroke(ray);
                break;
            // No tool works in these stages, so the drag ends with the hand's movement.
            case STT::gauze:
            case STT::empty:
                break;
        }
    }
}

// Three independent casts: the body (machine and spray), the ground (pointer), the targets.
void MoveObjectOnGround::machineStroke(const engine::Ray& ray, bool decal) {
    engine::TweenSystem& tweens = app().tweens();
    if (auto hit = cast(app(), ray, layerMask)) {
        if (machine) {
            tweens.moveTo(machine->transform(), hit->point, 0.2);
            // The pointer faces away from where it heads, so its reversed forward points the
            // machine's up axis along the direction of travel. The pointer turns further down, so
            // the facing used here is the one left by an earlier drag.
            if (pointer) machine->transform().setUp(-pointer->transform().forward());
        }
        // From the 0 that a release leaves, two body hits raise the rate to 1000 and then 2000,
        // where the test stops it. The test comes before the addition, so a start at 1500 would
        // end at 2500.
        if (particle && particle->emissionRateMultiplier < 2000.0f) particle->emissionRateMultiplier += 1000.0f;
    }
    if (auto hit = cast(app(), ray, groundPlaneMask); hit && pointer) {
        tweens.moveTo(pointer->transform(), hit->point, 0.2);
        // Faces away from where it heads; standing on the hit point it keeps its facing.
        const engine::vec3 away = pointer->transform().position() - hit->point;
        // Dividing by a zero length would give an invalid direction, hence the test. With the
        // pointer at (3, 0, 0) and the hit at (1, 0, 0), `away` is (2, 0, 0) and the new forward
        // is (1, 0, 0).
        const float length = glm::length(away);
        if (length > 0.0f) pointer->transform().setForward(away / length);
    }
    if (!decal) {
        // The cast returns only the nearest hit, so one drag event shaves at most one marker.
        // Objects on these layers without the tag are passed over silently.
        auto hit = cast(app(), ray, scarDetector);
        if (hit && hit->object && hit->object->compareTag("scarDetect")) {
            if (auto* marker = hit->object->getComponent<ScarDetector>()) marker->IncreaseCount();
        }
    } else if (auto hit = cast(app(), ray, decalMask); hit && hit->object) {
        // Whatever lies on decalMask is expected to be a mark, so a missing component is logged as
        // a scene mistake.
        if (auto* mark = hit->object->getComponent<DecalDetector>()) {
            mark->DecalNumberDecreased();
        } else {
            app().log().error("MoveObjectOnGround: \"" + hit->object->path() +
                              "\" is on decalMask without a DecalDetector");
        }
    }
}

void MoveObjectOnGround::cottonStroke(const engine::Ray& ray) {
    if (auto hit = cast(app(), ray, cottonMask); hit && cotton) {
        app().tweens().moveTo(cotton->transform(), hit->point, 0.1);
        // The up axis follows the surface normal, so the cotton tilts with the curve it is wiped
        // over.
        cotton->transform().setUp(hit->normal);
    }
    auto hit = cast(app(), ray, cottonMask);
    // Plain surface and blood patches share cottonMask, and the tag tells them apart. A hit on
    // plain surface moves the cotton but ends here.
    if (!hit || !hit->object || !hit->object->compareTag("blood")) return;
    if (auto* patch = hit->object->getComponent<BloodArea>()) {
        patch->DecreaseBloodLevel();
    } else {
        app().log().error("MoveObjectOnGround: blood patch \"" + hit->object->path() + "\" has no BloodArea");
    }
    // The patch has already been wiped by now; without a cotton object only the colouring is left
    // out.
    if (!cotton) return;
    // The cotton (and its active parts) reddens with every blood hit; the sum is not clamped.
    for (engine::MeshRenderer* renderer : cotton->getComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MaterialPtr& material = renderer->material();
        // Each hit adds 4/255, about 0.016, to the red channel, so 64 hits add slightly more than
        // 1.0.
        material->setColour(material->colour() + engine::Color(4.0f / 255.0f, 0.0f, 0.0f, 1.0f));
    }
}

void MoveObjectOnGround::spikeStroke(const engine::Ray& ray) {
    auto hit = cast(app(), ray, layerMask2);
    if (!hit || !hit->object) return;
    // Recorded before the component check, so it names the last object hit on layerMask2 even if
    // that is no spike.
    currentObject = hit->object;
    if (auto* spike = hit->object->getComponent<Needle_Removal>()) {
        // The vector is written by the enabled spike's onFrame, not by this event, so the pull
        // uses the hand's offset as of the latest such update. Each drag event that hits the spike
        // counts as one pull.
        spike->RemoveIt(calculatedVectorDistance.x);
    } else {
        app().log().error("MoveObjectOnGround: \"" + hit->object->path() +
                          "\" is on layerMask2 without a Needle_Removal");
    }
}
