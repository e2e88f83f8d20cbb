/*
 * Runs the closing bandage sequence as a chain in which each step starts the next: MoveGauze
 * slides the gauze, wrap works one band and then the other, FinishState switches the dog to
 * healed, and KillIt calls up the finish canvas. With both bands set this takes about 5 s: 0.5 for
 * the slide, 1 for each band and 2.5 of waiting.
 */
#include "clinic/Gauze.h"

#include <memory>

#include "clinic/MoveObjectOnGround.h"
#include "platform/tween/TweenSystem.h"
#include "shell/UiManager.h"

void Gauze::Describe(engine::ClassInfo<Gauze>& info) {
    info.field("destination", &Gauze::destination)
        .field("band_1", &Gauze::band_1)
        .field("band_2", &Gauze::band_2)
        .field("ears", &Gauze::ears)
        .operation("MoveGauze", &Gauze::MoveGauze)
        .operation("BandIt_1", &Gauze::BandIt_1)
        .operation("BandIt_2", &Gauze::BandIt_2)
        .operation("FinishState", &Gauze::FinishState)
        .operation("KillIt", &Gauze::KillIt);
}

// Showing the gauze starts the bandage, every time it is shown.
void Gauze::onEnabled() { MoveGauze(); }

void Gauze::MoveGauze() {
    // The Ref is tested when the slide ends, half a second later, so a gauze gone by then stops
    // the chain.
    engine::Ref<Gauze> self(this);
    app().tweens().moveLocalXTo(transform(), destination, 0.5).onComplete([self] {
        if (self) self->BandIt_1();
    });
}

void Gauze::BandIt_1() { wrap(band_1, &Gauze::BandIt_2); }

void Gauze::BandIt_2() { wrap(band_2, &Gauze::FinishState); }

// Drives the band's blend shape 0 from its present weight to 0 over one second, then calls next; a
// band at 100 ends at 0.
void Gauze::wrap(const engine::Ref<engine::SkinnedMeshRenderer>& band, void (Gauze::*next)()) {
    auto then = [self = engine::Ref<Gauze>(this), next] {
        if (self) (self.get()->*next)();
    };
    if (!band) {
        app().log().error("Gauze on \"" + object().path() + "\": a band is not set");
        // A missing band is passed over at once, so the level can still reach its end.
        then();
        return;
    }
    // The step's own value, read and written only by its tween.
    auto weight = std::make_shared<float>(band->blendShapeWeight(0));
    app()
        .tweens()
        .floatTo(
            *this, [weight] { return *weight; },
            [weight, target = band](float value) {
                *weight = value;
                if (target) target->setBlendShapeWeight(0, value);
            },
            0.0f, 1.0)
        .onComplete(then);
}

void Gauze::FinishState() {
    MoveObjectOnGround* tools = MoveObjectOnGround::Instance();
    if (!tools) {
        app().log().error("Gauze: the scene has no MoveObjectOnGround; the level cannot end");
        return;
    }
    tools->MoveCameraToPosition(tools->camPosStart.get(), 0.8f);
    engine::SceneObject* dog = tools->currentCharacter.get();
    if (auto* animator = dog ? dog->getComponent<engine::Animator>() : nullptr) {
        animator->setBool("isInjured", false);
        animator->setBool("isHealed", true);
    }
    engine::Transform* body = dog ? dog->transform().child(0) : nullptr;
    auto* bodyRenderer = body ? body->object().getComponent<engine::SkinnedMeshRenderer>() : nullptr;
    skinMesh = bodyRenderer ? bodyRenderer->mesh() : nullptr;
    // Must run after skinMesh is set and before the state becomes empty below, because it tests
    // both and would return without starting the yo-yo.
    startCelebration();
    if (tools->happyParticle) tools->happyParticle->setActive(true);
    callLater("KillIt", 2.5);
    MoveObjectOnGround::state = STT::empty;
}

// Only in the gauze stage, which no operation sets: an endless 0-45 yo-yo on blend shape 0 of the
// body of whichever dog is current at each update.
void Gauze::startCelebration() {
    // Asks for two blend shapes although only shape 0 is driven, so a body mesh with a single
    // shape gets no yo-yo.
    if (MoveObjectOnGround::state != STT::gauze || !skinMesh || skinMesh->blendShapes.size() < 2) return;
    auto weight = std::make_shared<float>(0.0f);
    app()
        .tweens()
        .floatTo(
            *this, [weight] { return *weight; },
            [weight](float value) {
                *weight = value;
                MoveObjectOnGround* tools = MoveObjectOnGround::Instance();
                engine::SceneObject* dog = tools ? tools->currentCharacter.get() : nullptr;
                engine::Transform* body = dog ? dog->transform().child(0) : nullptr;
                // A dog with no first child, or no skinned renderer on it, is skipped for this
                // update while the tween keeps running.
                if (auto* renderer = body ? body->object().getComponent<engine::SkinnedMeshRenderer>() : nullptr) {
                    renderer->setBlendShapeWeight(0, value);
                }
            },
            45.0f, 0.2)
        .setLoops(-1, engine::LoopMode::YoYo);
}

void Gauze::KillIt() {
    if (UiManager* ui = UiManager::Instance()) ui->FinishLevetCanvas();
}
