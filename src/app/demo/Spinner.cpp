/*
 * Adds a small turn each frame, scaled by its duration.
 */
#include "app/demo/Spinner.h"

#include "platform/core/App.h"
#include "platform/time/Time.h"

void Spinner::Describe(engine::ClassInfo<Spinner>& info) { info.field("degreesPerSecond", &Spinner::degreesPerSecond); }

void Spinner::onFrame() {
    const float dt = static_cast<float>(app().time().deltaTime());
    // The new turn multiplies on the right, so it follows the object's own axes.
    transform().setLocalRotation(transform().localRotation() * engine::quatFromEuler(degreesPerSecond * dt));
}
