/*
 * Turns its object every frame in proportion to the elapsed time.
 */
#include "rescue/SimpleRotator.h"

#include "platform/core/App.h"
#include "platform/time/Time.h"

void SimpleRotator::Describe(engine::ClassInfo<SimpleRotator>& info) { info.field("speed", &SimpleRotator::speed); }

void SimpleRotator::onFrame() {
    const float degrees = speed * static_cast<float>(app().time().deltaTime());
    engine::Transform& own = transform();
    // Multiplied on the left, the turn is about the world's axis; on the right it would follow the
    // object's own tilt.
    own.setRotation(glm::angleAxis(glm::radians(degrees), engine::kWorldUp) * own.rotation());
}
