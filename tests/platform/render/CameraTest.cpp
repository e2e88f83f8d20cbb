#include <glm/gtc/epsilon.hpp>

#include "platform/render/Camera.h"
#include "support/TestApp.h"

namespace {

using engine::Camera;
using engine::vec2;
using engine::vec3;
using pawmend::testing::TestApp;

class CameraRays : public TestApp {
protected:
    CameraRays() {
        engine::SceneObject& object = app.createObject("Main Camera");
        object.setTag("MainCamera");
        object.transform().setPosition({1, 2, -10});
        camera = object.addComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraRays, ThroughTheCentreAndCornersOfTheScreen) {
    ASSERT_EQ(Camera::main(app), camera);
    const engine::Screen& screen = app.screen();  // 1080 x 1920
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());

    const engine::Ray centre = camera->screenPointToRay({w / 2, h / 2}, screen);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(centre.direction, vec3(0, 0, 1), 1e-5f)));

    // Every screen point maps back onto itself, corners included.
    for (vec2 point : {vec2(0, 0), vec2(w, 0), vec2(0, h), vec2(w, h), vec2(w * 0.25f, h * 0.8f)}) {
        const engine::Ray ray = camera->screenPointToRay(point, screen);
        const vec3 back = camera->worldToScreenPoint(ray.pointAt(7.0f), screen);
        EXPECT_NEAR(back.x, point.x, 0.05f);
        EXPECT_NEAR(back.y, point.y, 0.05f);
        EXPECT_GT(back.z, 0.0f);
    }
    // The top edge spans half the vertical field of view above the axis; the right edge is to +X.
    const engine::Ray top = camera->screenPointToRay({w / 2, h}, screen);
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
    EXPECT_GT(camera->screenPointToRay({w, h / 2}, screen).direction.x, 0.0f);
}

TEST_F(CameraRays, FollowTheCameraTurnAndOrthographicMode) {
    camera->transform().setEulerAngles({90, 0, 0});  // looking straight down
    const engine::Screen& screen = app.screen();
    const vec2 centre{screen.width() / 2.0f, screen.height() / 2.0f};
    EXPECT_TRUE(glm::all(glm::epsilonEqual(camera->screenPointToRay(centre, screen).direction, vec3(0, -1, 0), 1e-5f)));

    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    const engine::Ray top = camera->screenPointToRay({centre.x, static_cast<float>(screen.height())}, screen);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(top.direction, vec3(0, -1, 0), 1e-5f)));
    EXPECT_NEAR(top.origin.z, -10.0f + 4.0f, 1e-4f) << "the screen's top is the camera's up, here world +Z";
}

TEST_F(CameraRays, MainCameraNeedsTheTagAndAnActiveObject) {
    camera->object().setTag("Untagged");
    EXPECT_EQ(Camera::main(app), nullptr);
    camera->object().setTag("MainCamera");
    camera->object().setActive(false);
    EXPECT_EQ(Camera::main(app), nullptr);
}

}  // namespace
