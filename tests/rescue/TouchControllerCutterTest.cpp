/*
 * Drives the touch control through pointer events and checks how it moves and turns the scissors.
 * The fixture builds camera, wall, director and canvas and runs one frame; a test then drags or
 * releases, lets time pass and reads the scissors' transform. Expected positions come from rays
 * cast through screen pixels onto the wall's layer, so no test has to repeat the camera's
 * projection in fixed world coordinates.
 */
#include "rescue/TouchControllerCutter.h"

#include <optional>

#include "platform/input/Input.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "rescue/GamemanaVok.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec2;
using engine::vec3;

// A layer index, not a mask: the control and the raycasts take 1 shifted by it, here 8.
constexpr int kWallLayer = 3;
constexpr vec3 kRest{0, -2, 5};

bool near(vec3 a, vec3 b, float tolerance = 1e-3f) { return glm::distance(a, b) <= tolerance; }

// A camera at the origin looking along +z at a wall whose face is at z = 9.5; the director with
// the scissors; a full-screen element with the touch control on a canvas.
class TouchControllerCutterTest : public RescueTest {
protected:
    TouchControllerCutterTest() {
        engine::SceneObject& eye = app.createObject("Eye");
        eye.setTag(std::string(engine::kMainCameraTag));
        eye.addComponent<engine::Camera>();
        engine::SceneObject& wall = app.createObject("Wall");
        wall.setLayer(kWallLayer);
        wall.transform().setPosition({0, 0, 10});
        wall.addComponent<engine::BoxCollider>()->size = {40, 40, 1};

        engine::SceneObject& animals = app.createObject("Animals");
        app.createObject("Turtle", &animals);
        app.createObject("Dolphin", &animals);
        makas = &app.createObject("Makas").transform();
        makas->setPosition(kRest);
        // A quarter turn about y points the scissors along +x, so the later turn to +z can be told
        // from no turn at all.
        makas->setEulerAngles({0, 90, 0});
        // Made before the control is added below, so that the scissors already stand at kRest when
        // the control records firsPosition.
        auto* director = app.createObject("Director").addComponent<GamemanaVok>();
        director->Animals = &animals;
        director->Makas = makas;

        engine::SceneObject& canvas = app.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& playArea = app.createObject("PlayArea", &canvas);
        playArea.addComponent<engine::UiElement>()->fillScreen = true;
        control = playArea.addComponent<TouchControllerCutter>();
        control->layer = 1 << kWallLayer;
        control->x1 = -1.0f;  // face into the wall
        control->x2 = 0.3f;
        frames(1);
    }

    // A press at `from` dragged to `to`: the drag arrives in the second frame.
    void drag(vec2 from, vec2 to) {
        app.input().pushPointer(engine::PointerAction::Down, from);
        frames(1);
        app.input().pushPointer(engine::PointerAction::Move, to);
        frames(1);
    }
    void release(vec2 at) {
        app.input().pushPointer(engine::PointerAction::Up, at);
        frames(1);
    }
    // Empty when the ray meets nothing on the wall's layer, so callers must check the result
    // before they read the point.
    std::optional<engine::RaycastHit> wallHit(vec2 pixel) {
        return world().raycastFromScreen(pixel, std::nullopt, 1u << kWallLayer);
    }

    engine::Transform* makas = nullptr;
    TouchControllerCutter* control = nullptr;
};

TEST_F(TouchControllerCutterTest, ADragMovesTheScissorsToWhereTheRay395PixelsAboveTheFingerHitsAndTurnsThemOntoIt) {
    EXPECT_TRUE(near(control->firsPosition, kRest)) << "recorded when enabled";
    const vec2 finger{700, 400};
    // The finger at (700, 400) aims through pixel (700, 795).
    const auto aimed = wallHit(finger + vec2(0, 395));
    const auto underFinger = wallHit(finger);
    ASSERT_TRUE(aimed && underFinger);
    // Without a clear gap between the two points, a control that aimed right under the finger
    // could pass the position check below.
    EXPECT_GT(glm::distance(aimed->point, underFinger->point), 1.0f);

    drag({700, 300}, finger);
    frames(3);
    EXPECT_FALSE(near(makas->position(), aimed->point)) << "on its way";
    frames(3);  // 0.1 s
    EXPECT_TRUE(near(makas->position(), aimed->point));
    EXPECT_FALSE(near(makas->forward(), {0, 0, 1})) << "still turning";
    // With the 0.1 s already run, 0.2 s more completes the turn.
    runFor(0.2);  // x2 = 0.3 s
    EXPECT_TRUE(near(makas->forward(), {0, 0, 1})) << "along the normal (0, 0, -1) times x1 = -1";
    EXPECT_TRUE(near(makas->up(), {0, 1, 0}));
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

TEST_F(TouchControllerCutterTest, ADragWhoseRayHitsNothingLeavesTheScissorsWhereTheyAre) {
    // The mask becomes 1 << 4, which leaves out the wall on layer 3.
    control->layer = 1 << (kWallLayer + 1);
    drag({540, 300}, {540, 400});
    // Shows that no move was even started; the position alone could not tell that from a move that
    // ended where it began.
    EXPECT_FALSE(app.tweens().isTweening(*makas));
    runFor(0.5);
    EXPECT_TRUE(near(makas->position(), kRest));
}

TEST_F(TouchControllerCutterTest, LiftingTheFingerSendsTheScissorsBackToTheRestPositionIn0Point6Seconds) {
    drag({540, 300}, {540, 400});
    // The finger moves on while still down, and half a second is enough for both the move and the
    // 0.3 s turn to finish.
    app.input().pushPointer(engine::PointerAction::Move, {300, 500});
    runFor(0.5);
    const vec3 away = makas->position();
    ASSERT_FALSE(near(away, kRest));
    const vec3 turned = makas->forward();
    release({300, 500});
    runFor(0.3);
    EXPECT_FALSE(near(makas->position(), kRest));
    runFor(0.3);  // 0.6 s after the release
    EXPECT_TRUE(near(makas->position(), kRest));
    EXPECT_TRUE(near(makas->forward(), turned)) << "the rotation is not restored";
}

}  // namespace
}  // namespace pawmend::testing
