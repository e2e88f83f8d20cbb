/*
 * Snaps two blades with tweens and cuts the rope segment that touched them. onTriggerEnter filters
 * the contact, starts the snap, remembers the segment in `Obj` and schedules islemYap, which
 * removes the joint, frees the rope's bodies and pushes the two ends. The snap runs on its own:
 * CuteAnim1 and CuteAnim2 call each other through tween completions, with `value` counting the
 * closings. The cut does not wait for the blades, only for its 0.2 s delay.
 */
#include "rescue/CuteController.h"

#include "platform/core/App.h"
#include "platform/input/Input.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "rescue/RopeMaterial.h"

namespace {

constexpr float kSidePush = 300.0f;
constexpr float kLift = 255.0f;

// The rope a segment belongs to: the RopeMaterial on its parent.
RopeMaterial* ropeOf(const engine::Transform& segment) {
    // Only the direct parent is looked at, so segments must be immediate children of the rope's
    // object.
    engine::Transform* rope = segment.parent();
    return rope ? rope->object().getComponent<RopeMaterial>() : nullptr;
}

void makeDynamic(const engine::Transform& body) {
    if (auto* rigidbody = body.object().getComponent<engine::Rigidbody>()) rigidbody->isKinematic = false;
}

void push(const engine::Transform& body, engine::vec3 impulse) {
    if (auto* rigidbody = body.object().getComponent<engine::Rigidbody>()) {
        rigidbody->addForce(impulse, engine::ForceMode::Impulse);
    }
}

}  // namespace

void CuteController::Describe(engine::ClassInfo<CuteController>& info) {
    info.field("Kaygan", &CuteController::Kaygan)
        .atLeast(0)
        .field("ConnectObj", &CuteController::ConnectObj)
        .field("ust", &CuteController::ust)
        .field("alt", &CuteController::alt)
        .field("FirstUstV3", &CuteController::FirstUstV3)
        .field("FirstAltV3", &CuteController::FirstAltV3)
        .field("AltAnimV3", &CuteController::AltAnimV3)
        .field("UstAnimV3", &CuteController::UstAnimV3)
        .field("FowardPowerValue", &CuteController::FowardPowerValue)
        .field("UpPowerValue", &CuteController::UpPowerValue)
        .field("Obj", &CuteController::Obj)
        .field("value", &CuteController::value)
        .operation("islemYap", &CuteController::islemYap)
        .operation("CuteAnim1", &CuteController::CuteAnim1)
        .operation("CuteAnim2", &CuteController::CuteAnim2);
}

void CuteController::onCreated() {
    // Replaces whatever angles the field held. CuteAnim2 opens the blades back to these, so the
    // blades must be at rest at this point.
    if (ust) FirstUstV3 = ust->localEulerAngles();
    if (alt) FirstAltV3 = alt->localEulerAngles();
}

void CuteController::onFrame() {
    if (app().input().keyWentDown(engine::Key::L)) CuteAnim1();
}

void CuteController::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& segment = other.object();
    if (segment.layer() != kCuttableLayer) return;
    RopeMaterial* rope = ropeOf(segment.transform());
    // Once a cut has cleared this flag, further contacts with the same rope are ignored.
    if (!rope || !rope->Kesilebilir) return;
    if (!segment.compareTag("Kesilebilir")) return;
    if (!segment.getComponent<engine::ConfigurableJoint>()) return;

    CuteAnim1();
    // The segments stay children of the rope, so islemYap still finds the rope through the
    // segment's parent.
    rope->transform().setParent(nullptr, true);
    // Nothing marks a cut as pending: a second contact within 0.2 s replaces the segment, and
    // both scheduled cuts then act on it.
    Obj = &segment.transform();
    callLater("islemYap", 0.2);
}

void CuteController::islemYap() {
    // Emptied first so that the body of the previous cut is not pushed when this segment has no
    // joint or its joint holds no body.
    ConnectObj.reset();
    engine::Transform* segment = Obj.get();
    if (!segment) return;  // the segment was destroyed in the meantime
    auto* joint = segment->object().getComponent<engine::ConfigurableJoint>();
    if (joint && joint->connectedBody) ConnectObj = &joint->connectedBody->transform();

    RopeMaterial* rope = ropeOf(*segment);
    if (rope) {
        rope->once = true;
        rope->Kesilebilir = false;
    }
    if (joint) joint->destroy();
    // The link across the cut may be held from the far side as well (a rope's first segment has
    // no other neighbour to be joined to, so it and the second hold each other): that joint goes
    // too, so that every cut parts the rope there.
    auto* ownBody = segment->object().getComponent<engine::Rigidbody>();
    if (ConnectObj && ownBody) {
        for (engine::ConfigurableJoint* back : ConnectObj->object().getComponents<engine::ConfigurableJoint>()) {
            if (back->connectedBody.get() == ownBody) back->destroy();
        }
    }
    if (rope) {
        for (engine::Transform* piece : rope->transform().children()) {
            makeDynamic(*piece);
            if (auto* collider = piece->object().getComponent<engine::MeshCollider>()) {
                collider->friction = Kaygan.x;
                collider->bounciness = Kaygan.y;
            }
        }
    }
    // The loop above does not reach the segment when its parent has no RopeMaterial, nor the
    // connected body when that is not a direct child of the rope.
    makeDynamic(*segment);
    engine::Transform* connected = ConnectObj.get();
    if (connected) makeDynamic(*connected);

    const bool sideways = rope && rope->normal;
    const bool along = rope && rope->yan1;
    if (sideways) {
        // Each body is pushed along its own axes. With both right axes at (1, 0, 0), the segment
        // gets (-300, 0, 0) and the connected body (300, 0, 0), while the lift has the same sign
        // for both.
        push(*segment, -kSidePush * segment->right());
        if (connected) push(*connected, kSidePush * connected->right());
        push(*segment, kLift * segment->up());
        if (connected) push(*connected, kLift * connected->up());
    }
    if (along) {
        push(*segment, kSidePush * segment->forward());
        if (connected) push(*connected, -kSidePush * connected->forward());
        push(*segment, kLift * segment->up());
        if (connected) push(*connected, kLift * connected->up());
    }
}

void CuteController::CuteAnim1() {
    if (!ust || !alt) {
        app().log().error(object().path() + ": CuteController needs both blades (ust, alt)");
        return;
    }
    // From rest, `value` is 1 after the first closing, so CuteAnim2 starts another; at 2 it stops
    // and goes back to 0. Two snips of 0.07 + 0.1 s take about 0.34 s, so the cut at 0.2 s falls
    // in the second closing.
    value += 1;
    engine::TweenSystem& tweens = app().tweens();
    tweens.rotateLocalTo(*alt, AltAnimV3, 0.07);
    // Both tweens last equally long, so the upper blade's alone carries the chain on. The Ref
    // covers the controller being destroyed before the tween ends.
    tweens.rotateLocalTo(*ust, UstAnimV3, 0.07).onComplete([self = engine::Ref<CuteController>(this)] {
        if (self) self->CuteAnim2();
    });
}

void CuteController::CuteAnim2() {
    if (!ust || !alt) return;
    engine::TweenSystem& tweens = app().tweens();
    tweens.rotateLocalTo(*alt, FirstAltV3, 0.1);
    tweens.rotateLocalTo(*ust, FirstUstV3, 0.1).onComplete([self = engine::Ref<CuteController>(this)] {
        if (!self) return;
        if (self->value <= 1)
            self->CuteAnim1();
        else
            self->value = 0;
    });
}
