#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class App;

// A directional light shining along its transform's forward axis (+Z), and the scene's ambient
// light that lights every surface evenly.
class Light : public Component {
public:
    static void Describe(ClassInfo<Light>& info);

    // The first enabled light on an active object, in creation order; nullptr when there is none.
    static Light* main(App& app);

    Color colour{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambientColour{0.45f, 0.47f, 0.52f, 1.0f};

    // The world direction the light travels in (unit length).
    vec3 direction() const;
};

}  // namespace engine
