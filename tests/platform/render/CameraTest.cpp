#include <glm/gtc/epsilon.hpp>

#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneManager.h"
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

// With a reference aspect, a screen narrower than it keeps the camera's horizontal view (the sides
// of a scene laid out for 9:16 stay in on a 9:20 phone) and a wider one keeps the vertical view;
// rays, screen points and the drawn projection agree at every shape.
TEST_F(CameraRays, ANarrowScreenKeepsTheHorizontalViewOfTheReferenceAspect) {
    camera->referenceAspect = 9.0f / 16.0f;
    auto horizontalDegrees = [&](const engine::Screen& screen) {
        const engine::Ray right =
            camera->screenPointToRay({static_cast<float>(screen.width()), screen.height() / 2.0f}, screen);
        return glm::degrees(std::atan2(right.direction.x, right.direction.z));
    };
    auto verticalDegrees = [&](const engine::Screen& screen) {
        const engine::Ray top =
            camera->screenPointToRay({screen.width() / 2.0f, static_cast<float>(screen.height())}, screen);
        return glm::degrees(std::atan2(top.direction.y, top.direction.z));
    };
    engine::Screen reference;
    reference.setDeviceSize(1080, 1920);
    const float referenceHorizontal = horizontalDegrees(reference);
    EXPECT_NEAR(verticalDegrees(reference), 30.0f, 1e-3f);

    const struct {
        int width, height;
        bool keepsHorizontal;
    } screens[] = {{1080, 2338, true}, {1080, 2400, true}, {540, 1169, true}, {1920, 1080, false}, {1080, 1440, false}};
    for (const auto& c : screens) {
        engine::Screen screen;
        screen.setDeviceSize(c.width, c.height);
        if (c.keepsHorizontal) {
            EXPECT_NEAR(horizontalDegrees(screen), referenceHorizontal, 1e-3f) << c.width << "x" << c.height;
            EXPECT_GT(verticalDegrees(screen), 30.0f) << c.width << "x" << c.height;
        } else {
            EXPECT_NEAR(verticalDegrees(screen), 30.0f, 1e-3f) << c.width << "x" << c.height;
        }
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const vec3 world{2.0f, -1.5f, 6.0f};
        const engine::vec4 clip = camera->projectionMatrix(aspect) * camera->viewMatrix() * engine::vec4(world, 1.0f);
        const vec3 onScreen = camera->worldToScreenPoint(world, screen);
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * c.width, onScreen.x, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * c.height, onScreen.y, 0.05f) << c.width << "x" << c.height;
    }
}

// A camera drawing into a render target measures its points in the target's pixels and sees at
// the target's aspect, whatever the screen's shape.
TEST_F(CameraRays, ACameraWithATargetUsesTheTargetsPixelsAndAspect) {
    app.module<engine::RenderAssets>().addTexture("lens", engine::Texture::renderTarget("lens", 200, 100));
    camera->targetTexture = "lens";
    const engine::Screen& screen = app.screen();  // 1080 x 1920
    EXPECT_EQ(camera->surfaceSize(screen), vec2(200, 100));
    const engine::Ray right = camera->screenPointToRay({200, 50}, screen);
    // Twice as wide as high: the right edge is at twice tan(30 degrees) across.
    EXPECT_NEAR(right.direction.x / right.direction.z, 2.0f * std::tan(glm::radians(30.0f)), 1e-4f);
    const vec3 back = camera->worldToScreenPoint(right.pointAt(5.0f), screen);
    EXPECT_NEAR(back.x, 200.0f, 0.01f);
    EXPECT_NEAR(back.y, 50.0f, 0.01f);

    // A target that is not a render target is no target: the screen's pixels again.
    camera->targetTexture = "gone";
    EXPECT_EQ(camera->target(), nullptr);
    EXPECT_EQ(camera->surfaceSize(screen), vec2(1080, 1920));
}

// A camera in part of the screen measures rays and points from its own rectangle and sees at
// its shape: the middle of the right half looks straight ahead.
TEST_F(CameraRays, RaysAndPointsHonourTheViewport) {
    const engine::Screen& screen = app.screen();   // 1080 x 1920
    camera->viewport = {0.5f, 0.25f, 0.5f, 0.5f};  // 540 x 960 from (540, 480)
    EXPECT_EQ(camera->viewportRect(camera->surfaceSize(screen)), (engine::PixelRect{540, 480, 540, 960}));
    EXPECT_FALSE(camera->coversSurface());
    const engine::Ray centre = camera->screenPointToRay({810, 960}, screen);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(centre.direction, vec3(0, 0, 1), 1e-5f)));
    const engine::Ray top = camera->screenPointToRay({810, 1440}, screen);
    EXPECT_NEAR(top.direction.y / top.direction.z, std::tan(glm::radians(30.0f)), 1e-4f);
    const engine::Ray right = camera->screenPointToRay({1080, 960}, screen);
    EXPECT_NEAR(right.direction.x / right.direction.z, 0.5625f * std::tan(glm::radians(30.0f)), 1e-4f);
    for (vec2 point : {vec2(540, 480), vec2(1080, 1440), vec2(700, 1000)}) {
        const vec3 back = camera->worldToScreenPoint(camera->screenPointToRay(point, screen).pointAt(4.0f), screen);
        EXPECT_NEAR(back.x, point.x, 0.05f);
        EXPECT_NEAR(back.y, point.y, 0.05f);
    }
    // Set by code beyond the screen: only the part inside counts.
    camera->viewport = {0.75f, -1.0f, 1.0f, 0.5f};
    EXPECT_EQ(camera->viewportRect({100, 100}), (engine::PixelRect{75, 0, 25, 50}));
    camera->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_TRUE(camera->coversSurface());
}

TEST_F(CameraRays, AViewportOutsideTheScreenFailsTheLoad) {
    const std::string where = R"(cam.json: object "Cam", component "Camera", field "viewport": )";
    for (auto [viewport, problem] : {
             std::pair{"[0, 0, 0, 1]", "a viewport needs a width and a height above 0"},
             {"[0.5, 0, 0.6, 1]",
              "the viewport [x, y, width, height] must lie within the screen: x + width and y + height at most 1"},
             {"[0, 0.5, 1, 0.75]",
              "the viewport [x, y, width, height] must lie within the screen: x + width and y + height at most 1"},
             {"[-0.1, 0, 0.5, 1]", "must be at least 0 and at most 1"},
             {"[0, 0, 1.5, 1]", "must be at least 0 and at most 1"},
         }) {
        std::string error;
        const std::string text = std::string(R"({"name": "cam", "objects": [{"name": "Cam", "components": [)") +
                                 R"({"type": "Camera", "viewport": )" + viewport + "}]}]}";
        EXPECT_FALSE(app.scenes().loadTextNow(text, "cam.json", &error)) << viewport;
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_NE(error.find(problem), std::string::npos) << error << "\n" << problem;
    }
    std::string error;
    EXPECT_TRUE(app.scenes().loadTextNow(
        R"({"name": "cam", "objects": [{"name": "Cam", "components": [{"type": "Camera", "viewport": [0.333333, 0, 0.666667, 1]}]}]})",
        "cam.json", &error))
        << error;
}

TEST_F(CameraRays, MainCameraNeedsTheTagAndAnActiveObject) {
    camera->object().setTag("Untagged");
    EXPECT_EQ(Camera::main(app), nullptr);
    camera->object().setTag("MainCamera");
    camera->object().setActive(false);
    EXPECT_EQ(Camera::main(app), nullptr);
}

}  // namespace
