/*
 * A trigger contact picks the object and refills the budget; each frame then lowers it and writes
 * it, cut to a whole number, as that object's particle cap, so the cap reaches 0 about 9.8 seconds
 * after the contact.
 */
#include "rescue/eraser.h"

#include <algorithm>

#include "platform/core/App.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

namespace {
constexpr float kFullBudget = 50.0f;
constexpr float kFadePerSecond = 5.0f;
}  // namespace

void eraser::Describe(engine::ClassInfo<eraser>& info) {
    info.field("temp_obj", &eraser::temp_obj).field("tmp", &eraser::tmp);
}

void eraser::onTriggerEnter(engine::Collider& other) {
    tmp = kFullBudget;
    temp_obj = &other.object();
}

void eraser::onFrame() {
    tmp -= kFadePerSecond * static_cast<float>(app().time().deltaTime());
    if (!temp_obj) return;
    if (auto* particles = temp_obj->getComponent<engine::ParticleSystem>()) {
        particles->maxParticles = std::max(0, static_cast<int>(tmp));
    }
}
