/*
 * Finds the scene's main light by a fresh search on each call, with nothing cached, so switching a
 * light on or off shows at the next call.
 */
#include "platform/render/Light.h"

#include "platform/core/App.h"
#include "platform/core/Transform.h"

namespace engine {

void Light::Describe(ClassInfo<Light>& info) {
    info.field("colour", &Light::colour)
        .field("intensity", &Light::intensity)
        .field("ambientColour", &Light::ambientColour);
}

Light* Light::main(App& app) {
    for (Light* light : app.findComponents<Light>()) {
        if (light->enabled()) return light;
    }
    return nullptr;
}

vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace engine
