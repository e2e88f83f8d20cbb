/*
 * Runs one foam spot through lit, shrinking and rinsed, and keeps the registry's shared bubble
 * count in step with it. Lighting adds one to the count, but the matching subtraction waits until
 * the shrink is over. With a count of 4, lighting makes 5, rinsing leaves 5 for 0.65 s, and then
 * it drops to 4; a touch during that wait keeps it at 5.
 */
#include "petcare/SoapFoam.h"

#include <cstdio>

#include "petcare/CleaningStatesController.h"
#include "petcare/GameManager.h"
#include "platform/core/App.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenSystem.h"

void SoapFoam::Describe(engine::ClassInfo<SoapFoam>& info) {
    info.field("subSoapFoam", &SoapFoam::subSoapFoam)
        .field("dirtPatch", &SoapFoam::dirtPatch)
        .operation("ShowFoam", &SoapFoam::ShowFoam)
        .operation("CloseFoam", &SoapFoam::CloseFoam)
        .operation("IncreaseBubbleCount", &SoapFoam::IncreaseBubbleCount)
        .operation("DecreaseBubbleCount", &SoapFoam::DecreaseBubbleCount)
        .operation("ClearBubbleCount", &SoapFoam::ClearBubbleCount);
}

void SoapFoam::onStart() {
    isClicked = false;
    engine::Transform* first = transform().child(0);
    soapFoam = first ? first->object().getComponent<engine::ParticleSystem>() : nullptr;
    // Read before any shrink has run, because a finished shrink leaves the effect at scale 0 and
    // its real size could not be read back.
    if (soapFoam) effectScale_ = soapFoam->transform().localScale();
    gameManager = GameManager::Instance();
}

// A spot touched while it shrinks is still counted: it keeps its count and its foam comes back.
// A rinsed one is counted again. Either way its effect is switched on at its own size.
void SoapFoam::ShowFoam() {
    if (isClicked) return;
    // Must be read before the flag is cleared below, since it decides whether this spot is already
    // in the count.
    const bool stillCounted = shrinking_;
    restoreEffect();
    if (soapFoam) soapFoam->play();
    if (dirtPatch) dirtPatch->setActive(false);
    isClicked = true;
    rinsed_ = false;
    shrinking_ = false;
    if (!stillCounted) IncreaseBubbleCount();
}

void SoapFoam::restoreEffect() {
    // Comes before the null check because a spot without an effect has its count-out pending as a
    // delayed call, not as a tween. Left pending, it would count out a spot that is lit again.
    cancelCalls("DecreaseBubbleCount");
    if (!soapFoam) return;
    engine::Transform& effect = soapFoam->transform();
    app().tweens().kill(effect);
    effect.setLocalScale(effectScale_);
    soapFoam->object().setActive(true);
}

void SoapFoam::IncreaseBubbleCount() {
    if (gameManager) gameManager->SetCurrentCountOfBubbles(gameManager->CurrentCountOfBubbles() + 1);
}

void SoapFoam::CloseFoam() {
    char line[64];
    std::snprintf(line, sizeof line, "(%.3f, %.3f, %.3f)", static_cast<double>(x), static_cast<double>(x),
                  static_cast<double>(x));
    app().log().trace(engine::LogLevel::Error, line);
    // A spot that is not lit stops here, so rinsing it again while it shrinks cannot start a
    // second shrink or count it out twice.
    if (!isClicked) return;
    isClicked = false;
    shrinking_ = true;
    if (soapFoam) {
        // The callback runs 0.65 s later, so it holds a Ref and tests it in case the spot is gone
        // by then.
        engine::Ref<SoapFoam> self(this);
        app()
            .tweens()
            .scaleTo(soapFoam->transform(), 0.0f, kShrinkSeconds)
            .setEase(engine::Ease::Linear)
            .onComplete([self] {
                if (self) self->DecreaseBubbleCount();
            });
    } else {
        callLater("DecreaseBubbleCount", kShrinkSeconds);  // no effect to shrink: counted out on time all the same
    }
    if (gameManager && !gameManager->deadBubble.empty()) {
        spawnEffect(app(), gameManager->deadBubble, transform().position(), engine::quat(1.0f, 0.0f, 0.0f, 0.0f),
                    CleaningStatesController::kEffectSeconds);
    }
}

void SoapFoam::DecreaseBubbleCount() {
    if (gameManager) gameManager->SetCurrentCountOfBubbles(gameManager->CurrentCountOfBubbles() - 1);
    if (soapFoam) soapFoam->object().setActive(false);
    rinsed_ = !isClicked;
    shrinking_ = false;
}

// Resets the shared number for the whole registry; the flags of the spots themselves stay as they
// are.
void SoapFoam::ClearBubbleCount() {
    if (gameManager) gameManager->SetCurrentCountOfBubbles(0);
}

void SoapFoam::CloseIt(engine::ParticleSystem* /*foam*/) {}
