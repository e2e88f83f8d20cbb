#include "rescue/SimpleRotator.h"

#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

// About the world's vertical axis, at the speed in degrees per second of game time, whatever the
// object's own tilt and however long the frames are.
TEST_F(RescueTest, SimpleRotatorSpinsAboutTheWorldVertical) {
    struct Case {
        float speed;
        engine::vec3 tilt;
    };
    for (Case c : {Case{10.0f, {0, 0, 0}}, Case{10.0f, {35, 0, 20}}, Case{-45.0f, {0, 90, 60}}}) {
        SCOPED_TRACE(::testing::Message()
                     << "speed " << c.speed << ", tilt " << c.tilt.x << " " << c.tilt.y << " " << c.tilt.z);
        app.destroySceneObjectsNow();
        engine::SceneObject& table = app.createObject("Turntable");
        table.transform().setEulerAngles(c.tilt);
        const engine::quat start = table.transform().rotation();
        auto* rotator = table.addComponent<SimpleRotator>();
        if (c.speed != 10.0f) rotator->speed = c.speed;
        frames(30);
        app.frame(0.5);
        const engine::quat expected = glm::angleAxis(glm::radians(c.speed), engine::kWorldUp) * start;
        EXPECT_GT(std::abs(glm::dot(table.transform().rotation(), expected)), 0.99999f);
    }
    EXPECT_FLOAT_EQ(SimpleRotator().speed, 10.0f);
}

}  // namespace
}  // namespace pawmend::testing
