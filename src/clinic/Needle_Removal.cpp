/*
 * Pulls a spike out of the wound in small steps and then moves the clinic on. Each frame the
 * enabled spike writes the hand's offset into the tool controller, whose spike stroke passes the x
 * part back to RemoveIt. When a pull finds the object past its extraction point, Hide frees the
 * spike and brings on the second one, or returns the camera and then shows the gauze.
 */
#include "clinic/Needle_Removal.h"

#include <cmath>

#include "clinic/MoveObjectOnGround.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "shell/Manager.h"

namespace {
constexpr float kExtractionDistance = 0.008f;
constexpr float kPullSpeed = 0.05f;  // world units per second
}  // namespace

void Needle_Removal::Describe(engine::ClassInfo<Needle_Removal>& info) {
    info.field("id", &Needle_Removal::id)
        .operation("Hide", &Needle_Removal::Hide)
        .operation("MoveGaugePos", &Needle_Removal::MoveGaugePos);
}

void Needle_Removal::onStart() {
    skinned = getComponent<engine::SkinnedMeshRenderer>();
    if (skinned) {
        skinned->setBlendShapeWeight(0, 100.0f);
    } else {
        app().log().error("Needle_Removal on \"" + object().path() + "\" needs a SkinnedMeshRenderer on its object");
    }
}

// The enabled spike keeps the clinic's hand vector fresh.
void Needle_Removal::onFrame() {
    if (!skinned || !skinned->enabled()) return;
    MoveObjectOnGround* tools = MoveObjectOnGround::Instance();
    if (!tools || !tools->followerObject || !tools->origin) return;
    const engine::vec3 hand = tools->followerObject->transform().position();
    tools->calculatedVectorDistance = hand - tools->origin->transform().position();
    tools->handPos = {hand.x, hand.y};
}

void Needle_Removal::RemoveIt(float value) {
    if (removed) return;
    const engine::vec3 current = transform().position();
    // Only the first pull fixes the extraction point. Setting it again on later pulls would keep
    // it 0.008 ahead of the object, out of reach.
    if (!check) {
        pos = current + engine::vec3(kExtractionDistance, 0.0f, 0.0f);
        check = true;
    }
    // Always towards +x, and earlier pulls keep running.
    app()
        .tweens()
        .moveTo(transform(), current + engine::vec3(std::fabs(value) / 100000.0f, 0.0f, 0.0f), kPullSpeed)
        .setSpeedBased()
        .setEase(engine::Ease::Linear);
    // Tests the position read before this pull's tween. If the first pull finds x at 1.000, the
    // limit is 1.008, and a later pull that finds 1.009 hides the object.
    if (current.x > pos.x) Hide();
}

void Needle_Removal::Hide() {
    MoveObjectOnGround* tools = MoveObjectOnGround::Instance();
    if (id == 0) {
        if (tools) tools->OpenSecondSpike();
        object().setActive(false);
    } else if (id == 1) {
        object().setActive(false);
        engine::Camera* camera = engine::Camera::main(app());
        if (tools && tools->camPosScar && camera) {
            engine::Transform& anchor = *tools->camPosScar;
            engine::TweenSystem& tweens = app().tweens();
            tweens.moveTo(camera->transform(), anchor.position(), 0.8);
            engine::Ref<Needle_Removal> self(this);
            // This tween moves the camera, so hiding this object and ending its own tweens below
            // do not stop it. The gauze waits until the turn is complete.
            tweens.rotateTo(camera->transform(), anchor.eulerAngles(), 0.8).onComplete([self] {
                if (self) self->MoveGaugePos();
            });
        } else {
            app().log().error(
                "Needle_Removal: no tool controller, scar anchor or main camera for the return to the scar view");
        }
    }

    // From here on RemoveIt returns at once, so further drags cannot count this spike again.
    removed = true;
    app().tweens().kill(transform(), true);
    engine::Transform* spike = transform().child(0);
    if (spike) {
        // No longer kinematic, the body is moved by physics.
        if (auto* body = spike->object().getComponent<engine::Rigidbody>()) body->setKinematic(false);
    }
    if (skinned) skinned->setBlendShapeWeight(0, 50.0f);
    // Detached, the spike no longer hides with this object and falls away.
    if (spike) spike->setParent(nullptr, true);
    // StageHint reads this counter and changes from the spike hint to the gauze hint when it
    // reaches 0.
    if (Manager* manager = Manager::Instance()) manager->spikeCounter -= 1;
}

void Needle_Removal::MoveGaugePos() {
    if (MoveObjectOnGround* tools = MoveObjectOnGround::Instance()) tools->ChangeGaugeState();
}
