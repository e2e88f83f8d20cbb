/*
 * Keeps the hint line in step with the clinic by polling. Each frame it derives the text from the
 * director, the level kind and the tool stage, and touches the label, the backing and the sound
 * only when that text differs from the last one.
 */
#include "clinic/StageHint.h"

#include "clinic/MoveObjectOnGround.h"
#include "platform/core/App.h"
#include "platform/tween/TweenSystem.h"
#include "shell/Manager.h"

namespace {
constexpr float kPopFrom = 0.6f;  // the hint grows from this scale to its own, overshooting a little
}  // namespace

void StageHint::Describe(engine::ClassInfo<StageHint>& info) {
    info.field("label", &StageHint::label)
        .field("finishPanel", &StageHint::finishPanel)
        .field("chime", &StageHint::chime)
        .field("razorHint", &StageHint::razorHint)
        .field("cottonHint", &StageHint::cottonHint)
        .field("spikeHint", &StageHint::spikeHint)
        .field("gauzeHint", &StageHint::gauzeHint)
        .field("decalHint", &StageHint::decalHint)
        .field("popSeconds", &StageHint::popSeconds)
        .atLeast(0.0f);
}

std::string StageHint::currentHint() const {
    const Manager* director = Manager::Instance();
    if (!director || !director->startCheck) return "";
    // Tested before the level kind, so an open finish panel silences the hint in scar and decal
    // levels alike.
    if (finishPanel && finishPanel->activeInHierarchy()) return "";
    if (Manager::gameState == GameStates::decal) return director->decalCounter > 0 ? decalHint : "";
    if (Manager::gameState != GameStates::scar) return "";
    switch (MoveObjectOnGround::state) {
        case STT::razor:
            return razorHint;
        case STT::cotton:
            return cottonHint;
        case STT::spike:
            // Pulling the last spike does not change the stage, so the counter decides here when
            // the bandage hint takes over.
            return director->spikeCounter > 0 ? spikeHint : gauzeHint;
        case STT::gauze:
            return gauzeHint;
        case STT::empty:
            return "";
    }
    return "";
}

void StageHint::onFrame() {
    const std::string hint = currentHint();
    if (hint == shownHint_) return;
    shownHint_ = hint;
    if (label) label->setText(hint);
    if (auto* backing = object().getComponent<engine::UiElement>()) backing->visible = !hint.empty();
    if (hint.empty()) return;
    // A pop still running from the previous hint would keep driving the scale, so it is ended
    // before the scale is set back.
    app().tweens().kill(transform());
    transform().setLocalScale(engine::vec3(kPopFrom, kPopFrom, 1.0f));
    app().tweens().scaleTo(transform(), 1.0f, popSeconds).setEase(engine::Ease::OutBack);
    if (chime) chime->Play();
}
