#include "rescue/camCode.h"

#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

// Before the first frame the camera starts towards the anchor's world place and angles, and is
// there 0.7 s later; the anchor's parent counts, the camera's own parent does not stop it.
TEST_F(RescueTest, CamCodeMovesTheCameraToItsAnchorWhenTheSceneStarts) {
    engine::SceneObject& rig = app.createObject("Rig");
    rig.transform().setPosition({0, 1, 0});
    rig.transform().setEulerAngles({0, 30, 0});
    engine::SceneObject& anchor = app.createObject("Anchor", &rig);
    anchor.transform().setLocalPosition({0, 4, -3});
    anchor.transform().setLocalEulerAngles({50, 0, 0});
    engine::SceneObject& camera = app.createObject("Main Camera");
    camera.transform().setPosition({5, 9, -9});
    camera.addComponent<camCode>()->pos1 = &anchor.transform();

    frames(1);
    EXPECT_NE(camera.transform().position(), anchor.transform().position()) << "on its way";
    runFor(0.7);
    EXPECT_LT(glm::length(camera.transform().position() - anchor.transform().position()), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(camera.transform().rotation(), anchor.transform().rotation())), 0.99999f);

    app.createObject("Other").addComponent<camCode>();
    frames(1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "camCode.pos1 is not set"), 1u);
}

}  // namespace
}  // namespace pawmend::testing
