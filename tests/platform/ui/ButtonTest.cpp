#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"
#include "UiTestScene.h"

namespace {

using engine::vec2;

// The component a scene file binds a button to.
class Counter : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Counter>& info) { info.operation("Increase", &Counter::Increase); }
    void Increase() { ++count; }
    int count = 0;
};

class ButtonClicks : public pawmend::testing::UiScene {
protected:
    ButtonClicks() {
        engine::SceneObject& canvas = makeCanvas("canvas");
        counter = app.createObject("counter").addComponent<Counter>();
        engine::UiElement& element = makeElement("next", canvas, {540, 300}, {400, 120});
        button = element.object().addComponent<engine::Button>();
        button->target = counter;
        button->operation = "Increase";
        makeElement("elsewhere", canvas, {540, 1500}, {400, 120});
        frames(1);
    }

    Counter* counter = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ButtonClicks, AClickIsAPressReleasedOverTheButtonWithoutADrag) {
    const struct {
        vec2 pressAt;
        vec2 moveTo;
        vec2 releaseAt;
        int clicks;
        const char* why;
    } cases[] = {
        {{540, 300}, {540, 300}, {540, 300}, 1, "a tap"},
        {{540, 300}, {543, 302}, {543, 302}, 1, "a wobble under 5 pixels"},
        {{540, 300}, {600, 300}, {600, 300}, 0, "a drag over the button"},
        {{540, 300}, {600, 300}, {540, 300}, 0, "a drag that comes back"},
        {{540, 300}, {540, 1500}, {540, 1500}, 0, "released over another element"},
        {{540, 1500}, {540, 300}, {540, 300}, 0, "pressed elsewhere, released over the button"},
    };
    for (const auto& c : cases) {
        counter->count = 0;
        press(c.pressAt);
        moveTo(c.moveTo);
        moveTo(c.releaseAt);
        release(c.releaseAt);
        EXPECT_EQ(counter->count, c.clicks) << c.why;
    }
    EXPECT_TRUE(logs.entries.empty());
}

TEST_F(ButtonClicks, NoClickWhenTheButtonIsNoLongerUnderTheReleasingFinger) {
    press({540, 300});
    button->transform().setPosition({540, 700, 0});  // moved away during the press
    release({540, 300});
    EXPECT_EQ(counter->count, 0);

    button->transform().setPosition({540, 300, 0});
    press({540, 300});
    makeElement("cover", *app.findObject("canvas"), {540, 300}, {1080, 400});  // a panel opens over it
    release({540, 300});
    EXPECT_EQ(counter->count, 0);
}

TEST_F(ButtonClicks, ABindingToAMissingOperationLogsItsName) {
    button->operation = "Increse";
    press({540, 300});
    release({540, 300});
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "\"Increse\""), 1u);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "canvas/next"), 1u);
}

TEST_F(ButtonClicks, ABindingWhoseTargetIsGoneLogsAndDoesNothing) {
    counter->object().destroy();
    frames(1);
    press({540, 300});
    release({540, 300});
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "\"Increase\" has no target"), 1u);
}

TEST_F(ButtonClicks, ADisabledButtonIsNotClickedAndDoesNotTakeThePress) {
    button->setEnabled(false);
    EXPECT_EQ(app.ui().pressTargetAt({540, 300}), nullptr);
    press({540, 300});
    release({540, 300});
    EXPECT_EQ(counter->count, 0);
}

// A click that asks for a scene load ends the scene's clicks for that frame: a second tap in the
// same frame (two fingers, or a fast double tap between frames) must not act on a leaving scene.
TEST_F(ButtonClicks, NoMoreClicksInAFrameOnceASceneLoadIsRequested) {
    int heard = 0;
    button->operation.clear();
    button->onClick = [&] {
        heard += 1;
        app.scenes().loadFile("missing-scene.json");  // fails at the frame's end: the scene stays
    };
    for (int tap = 0; tap < 2; ++tap) {
        app.input().pushPointer(engine::PointerAction::Down, {540, 300});
        app.input().pushPointer(engine::PointerAction::Up, {540, 300});
    }
    frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(app.ui().currentPress(), nullptr);

    // The load failed, so the scene stays and takes taps again from the next frame on.
    press({540, 300});
    release({540, 300});
    EXPECT_EQ(heard, 2);
}

TEST_F(ButtonClicks, CodeCanListenToo) {
    int heard = 0;
    button->onClick = [&] { heard += 1; };
    button->operation.clear();
    press({540, 300});
    release({540, 300});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(counter->count, 0);
    EXPECT_TRUE(logs.entries.empty());
}

}  // namespace
