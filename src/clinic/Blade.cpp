#include "clinic/Blade.h"

#include "platform/core/App.h"
#include "platform/tween/TweenSystem.h"

void Blade::Describe(engine::ClassInfo<Blade>& info) {
    info.field("razor", &Blade::razor).field("particle", &Blade::particle);
}

void Blade::onFrame() {
    if (!razor) return;
    const engine::vec3 target = razor->transform().position();
    // A fresh 0.5 s tween every frame from where the blade stands, so it keeps closing in.
    app().tweens().moveTo(transform(), target, 0.5);
    const engine::vec3 toRazor = target - transform().position();
    const float length = glm::length(toRazor);
    // Coinciding, or apart only along x: the up axis would be zero, and the blade keeps its turn.
    if (!(length > 0.0f)) return;
    const engine::vec3 d = toRazor / length;
    transform().setUp({0.0f, -d.y, -d.z});
}
