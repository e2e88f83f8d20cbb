// Templates named by fields, copies placed in the world, and copies that end themselves.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneFixture.h"
#include "platform/time/Lifetime.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

constexpr const char* kScene = R"({"name": "effects",
  "templates": {
    "Puff": {"name": "Puff", "components": [{"type": "Lifetime", "seconds": 0.5}], "children": [{"name": "Smoke"}]},
    "Burst": {"name": "Burst", "components": [{"type": "ParticleSystem", "looping": false, "duration": 0.2, "lifetime": 0.3,
                                               "emissionRate": 50, "endAction": "Destroy"}]},
    "Sponge": {"name": "Sponge", "components": [{"type": "Probe", "effect": "Puff"}]}
  },
  "objects": [{"name": "Spawner", "components": [{"type": "Probe", "effect": "Burst"}]},
              {"template": "Sponge"},
              {"name": "Table", "position": [10, 0, 0], "rotation": [0, 90, 0]}]})";

// Where a component's object stood when it was created.
class PlacementProbe final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<PlacementProbe>&) {}
    vec3 createdAt{-1.0f};

protected:
    void onCreated() override { createdAt = transform().position(); }
};

class TemplateCopies : public SceneFixture {};

TEST_F(TemplateCopies, ATemplateNamedByAFieldMustExist) {
    ASSERT_EQ(loadText(kScene), "");
    EXPECT_EQ(componentAt<Probe>("Spawner")->effect, "Burst");
    EXPECT_EQ(componentAt<Probe>("Sponge")->effect, "Puff") << "a template may name another";

    std::string broken = kScene;
    broken.replace(broken.find("\"effect\": \"Burst\""), 17, "\"effect\": \"Bust\"");
    const std::string error = loadText(broken, "broken.json");
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Spawner"), std::string::npos) << error;
    EXPECT_NE(error.find("field \"effect\": no template is named \"Bust\""), std::string::npos) << error;
}

// A copy placed at a point stands there (under its parent, if any) before its first callback.
TEST_F(TemplateCopies, ACopyIsPlacedBeforeItsCallbacksRun) {
    app.classes().add<PlacementProbe>("PlacementProbe");
    ASSERT_EQ(
        loadText(R"({"name": "p", "templates": {"Mark": {"name": "Mark", "components": [{"type": "PlacementProbe"}]}},
                           "objects": [{"name": "Table", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]}]})"),
        "");
    engine::SceneObject* table = app.findObject("Table");
    const engine::quat tilt = engine::quatFromEuler({90, 0, 0});
    engine::SceneObject* copy = scenes().instantiateAt("Mark", {1, 2, 3}, tilt, table);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentObject(), table);
    EXPECT_LT(glm::distance(copy->getComponent<PlacementProbe>()->createdAt, vec3(1, 2, 3)), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(copy->transform().rotation(), tilt)), 0.9999f);

    engine::SceneObject* loose = scenes().instantiateAt("Mark", {-4, 0, 0}, engine::quat(1, 0, 0, 0));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parentObject(), nullptr);
    EXPECT_EQ(loose->transform().position(), vec3(-4, 0, 0));
    EXPECT_EQ(scenes().instantiateAt("Nothing", {}, engine::quat(1, 0, 0, 0)), nullptr);
}

// Spawned effects end themselves: a copy with a lifetime goes after its seconds, a burst once its
// last particle is gone; a long run of spawns does not pile up objects.
TEST_F(TemplateCopies, SpawnedEffectsEndThemselves) {
    ASSERT_EQ(loadText(kScene), "");
    const size_t before = app.objectCount();
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 6 == 0) {
            ASSERT_NE(scenes().instantiateAt("Puff", {0, 1, 0}, engine::quat(1, 0, 0, 0)), nullptr);
            ASSERT_NE(scenes().instantiateAt("Burst", {0, 1, 0}, engine::quat(1, 0, 0, 0)), nullptr);
        }
        frames(1);
        EXPECT_LE(app.objectCount(), before + 40) << "frame " << frame;  // ~0.5 s of copies at most
    }
    runFor(1.0);
    EXPECT_EQ(app.objectCount(), before);

    // A lifetime that deactivates counts afresh each time its object is shown.
    app.beginConstruction();
    engine::SceneObject& lamp = app.createObject("Lamp");
    auto* life = lamp.addComponent<engine::Lifetime>();
    life->seconds = 0.25f;
    life->ending = engine::ObjectEnding::Deactivate;
    app.finishConstruction();
    runFor(0.2);
    EXPECT_TRUE(lamp.activeSelf());
    runFor(0.1);
    EXPECT_FALSE(lamp.activeSelf());
    lamp.setActive(true);
    runFor(0.2);
    EXPECT_TRUE(lamp.activeSelf());
    runFor(0.1);
    EXPECT_FALSE(lamp.activeSelf());
}

}  // namespace
}  // namespace pawmend::testing
