/*
 * Drives the syringe from the hub's press data: a drag that hits the pet tweens the holder there
 * and arms one push. A later AdjustSyringePosition call that finds the finger lifted spends that
 * push, and the end of its tween counts the injection.
 */
#include "petcare/CureStateController.h"

#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/StationObjects.h"
#include "platform/core/App.h"
#include "platform/tween/TweenSystem.h"

void CureStateController::Describe(engine::ClassInfo<CureStateController>& info) {
    info.operation("AdjustSyringePosition", &CureStateController::AdjustSyringePosition)
        .operation("Inject", &CureStateController::Inject);
}

engine::SceneObject* CureStateController::syringeParent() const {
    return gameManager ? gameManager->syringe.get() : nullptr;
}

void CureStateController::onStart() {
    input = InputManager::Instance();
    gameManager = GameManager::Instance();
    adjusted = false;
    engine::Transform* first = syringeParent() ? syringeParent()->transform().child(0) : nullptr;
    syringe = first ? &first->object() : nullptr;
    if (syringe) {
        const engine::Transform& t = syringe->transform();
        // Computed once, so later pushes aim at the same local point instead of half a unit deeper
        // each time.
        syringeEndPos = t.localPosition() + 0.5f * t.forward();
    }
}

void CureStateController::AdjustSyringePosition() {
    if (!input) return;
    engine::TweenSystem& tweens = app().tweens();
    if (!input->isPressed && adjusted && pushPending_ && syringe) {
        // Cleared before the tween starts, so calls made during the 0.3 s push cannot start
        // another and count twice.
        pushPending_ = false;
        engine::Ref<CureStateController> self(this);
        tweens.moveLocalTo(syringe->transform(), syringeEndPos, kPushSeconds).onComplete([self] {
            if (self) self->Inject();
        });
    }
    // Lifting the finger also clears dragInput, so the push has to be handled above this return.
    if (!input->dragInput) return;
    const auto hit = station::castFromScreen(app(), input->dragInput->position, engine::kAllLayers);
    if (!station::hitTagged(hit, "Pets") || !syringeParent()) return;
    engine::Transform& holder = syringeParent()->transform();
    tweens.moveLocalTo(holder, hit->point, 0.3);
    tweens.rotateTo(holder, station::lookEuler(-hit->normal), 0.3);
    adjusted = true;
    pushPending_ = true;
}

void CureStateController::Inject() {
    app().log().trace(engine::LogLevel::Error, "INJECTED");
    ++injections_;
}
