// A particle system's object scale shows in the quads drawn for its particles, whether they move
// in the object's space or in the world's (a scale tween grows or shrinks a spawned effect).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gl/SceneDrawList.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

class ParticleScale : public TestApp {
protected:
    // The width on screen (world units, model matrix applied) of the first particle's quad.
    float drawnWidth(bool worldSpace, float scale) {
        app.beginConstruction();
        engine::SceneObject& object = app.createObject("Bubbles");
        object.transform().setLocalScale(vec3(scale));
        auto* system = object.addComponent<engine::ParticleSystem>();
        system->worldSpace = worldSpace;
        system->playOnStart = false;
        system->speed = 0.0f;
        system->size = system->endSize = 0.2f;
        app.finishConstruction();
        system->emit(1);
        std::vector<engine::gl::DrawItem> items;
        engine::gl::SceneDrawList list;
        list.gather(app, engine::quat(1, 0, 0, 0), items);
        object.destroy();
        frames(1);
        if (items.size() != 1) return -1.0f;
        const auto& positions = items[0].mesh->positions;
        float low = 1e9f, high = -1e9f;
        for (size_t i = 0; i < 4; ++i) {
            const float x = (items[0].model * engine::vec4(positions[i], 1.0f)).x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        return high - low;
    }
};

TEST_F(ParticleScale, TheObjectsScaleSizesTheParticlesInBothSpaces) {
    for (bool worldSpace : {true, false}) {
        EXPECT_NEAR(drawnWidth(worldSpace, 1.0f), 0.2f, 1e-5f) << worldSpace;
        EXPECT_NEAR(drawnWidth(worldSpace, 0.5f), 0.1f, 1e-5f) << worldSpace;
        EXPECT_NEAR(drawnWidth(worldSpace, 3.0f), 0.6f, 1e-5f) << worldSpace;
    }
}

}  // namespace
}  // namespace pawmend::testing
