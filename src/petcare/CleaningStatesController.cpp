#include "petcare/CleaningStatesController.h"

#include "petcare/GameManager.h"
#include "petcare/InputManager.h"
#include "petcare/SoapFoam.h"
#include "petcare/StationObjects.h"
#include "platform/core/App.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenSystem.h"

void CleaningStatesController::Describe(engine::ClassInfo<CleaningStatesController>& info) {
    info.field("layerMask", &CleaningStatesController::layerMask)
        .field("layerMask2", &CleaningStatesController::layerMask2)
        .operation("CheckBubbleCount", &CleaningStatesController::CheckBubbleCount);
}

// Subscribed while enabled, once however often it is enabled; dropped when disabled or destroyed,
// so the registry never calls a controller that is gone.
void CleaningStatesController::onEnabled() { subscribe(); }

void CleaningStatesController::onDisabled() {
    if (gameManager) gameManager->Unsubscribe(*this);
}

void CleaningStatesController::onDestroyed() {
    if (gameManager) gameManager->Unsubscribe(*this);
}

void CleaningStatesController::onStart() {
    input = InputManager::Instance();
    subscribe();  // the registry may have been made after this controller was enabled
}

void CleaningStatesController::subscribe() {
    // The registry is looked up again on each call until it is found, so an early call that finds
    // none does no harm.
    if (!gameManager) gameManager = GameManager::Instance();
    if (!gameManager) return;
    // The callback holds a Ref instead of a bare pointer, so a call after this controller is gone
    // does nothing.
    engine::Ref<CleaningStatesController> self(this);
    gameManager->Subscribe(*this, [self](int32_t newVal) {
        if (self) self->CheckBubbleCount(newVal);
    });
}

// Notes the new count; what the count means for the treatment is read by the station's progress.
void CleaningStatesController::CheckBubbleCount(int32_t newVal) {
    lastNotified_ = newVal;
    ++notifications_;
}

// The foam spot the ray through `at` hits first, on any layer; none when the first hit is something
// else or carries no SoapFoam.
SoapFoam* CleaningStatesController::foamUnder(engine::vec2 at) {
    const auto hit = station::castFromScreen(app(), at, engine::kAllLayers);
    return station::hitTagged(hit, "Foam") ? hit->object->getComponent<SoapFoam>() : nullptr;
}

void CleaningStatesController::DoBubbling() {
    if (!input || !input->dragInput) return;
    const engine::vec2 at = input->dragInput->position;
    if (SoapFoam* foam = foamUnder(at)) foam->ShowFoam();
    const auto surface = station::castFromScreen(app(), at, static_cast<unsigned>(layerMask));
    if (!surface || !gameManager || !gameManager->sponge) return;
    engine::Transform& sponge = gameManager->sponge->transform();
    engine::TweenSystem& tweens = app().tweens();
    tweens.rotateTo(sponge, station::lookEuler(surface->normal * -0.3f), 0.3);
    tweens.moveTo(sponge, surface->point, 0.1);
    if (!gameManager->spongeBubbleParticle.empty()) {
        const std::string& effect = gameManager->spongeBubbleParticle;
        station::spawnEffect(app(), effect, sponge.position(), station::templateRotation(app(), effect),
                             kEffectSeconds);
    }
}

void CleaningStatesController::DoCleaning() {
    if (!input || !input->dragInput) return;
    const engine::vec2 at = input->dragInput->position;
    // The reverse of DoBubbling: the same foam lookup, but the spot is closed.
    if (SoapFoam* foam = foamUnder(at)) foam->CloseFoam();
    const auto surface = station::castFromScreen(app(), at, static_cast<unsigned>(layerMask));
    if (!surface || !gameManager || !gameManager->showerHeading) return;
    engine::Transform& shower = gameManager->showerHeading->transform();
    const engine::vec3 toHit = surface->point - shower.position();
    // The shower head turns without moving. A hit at its own position has no direction, and
    // normalizing a zero vector would give NaN.
    if (glm::length(toHit) > 1e-6f) shower.setForward(glm::normalize(toHit));
}
