#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/App.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::vec2;

// The component a scene file binds a button to.
class Counter : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Counter>& info) {
        info.operation("Increase", &Counter::Increase)
            .operation("Add", &Counter::Add)
            .operation("Scale", &Counter::Scale)
            .operation("Say", &Counter::Say)
            .operation("Reset", &Counter::Reset);
    }
    void Increase() {
        ++count;
        heard.push_back("Increase");
    }
    void Add(int amount) {
        count += amount;
        heard.push_back("Add " + std::to_string(amount));
    }
    void Scale(float factor) { heard.push_back("Scale " + std::to_string(factor)); }
    void Say(const std::string& text) { heard.push_back("Say " + text); }
    static void Reset() { ++resets; }
    int count = 0;
    std::vector<std::string> heard;
    static inline int resets = 0;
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

// A binding may give its operation a literal argument; several buttons on one object call their
// operations in the order the buttons were added; a class-level operation needs no instance.
TEST_F(ButtonClicks, BindingsPassTheirArgumentAndRunInOrder) {
    auto bind = [&](engine::Button& b, const char* operation, engine::OperationArgument argument) {
        b.target = counter;
        b.operation = operation;
        b.argument = std::move(argument);
    };
    bind(*button, "Add", 3);
    bind(*button->object().addComponent<engine::Button>(), "Scale", 2);  // a whole number serves a number
    bind(*button->object().addComponent<engine::Button>(), "Say", std::string("hi"));
    bind(*button->object().addComponent<engine::Button>(), "Reset", {});
    Counter::resets = 0;
    press({540, 300});
    release({540, 300});
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"Add 3", "Scale 2.000000", "Say hi"}));
    EXPECT_EQ(Counter::resets, 1);
    EXPECT_TRUE(logs.entries.empty());

    // One that does not fit its operation is not run (a scene load would have refused it).
    button->argument = std::string("three");
    EXPECT_EQ(button->bindingProblem(),
              "operation \"Add\" takes a whole number, and the binding gives the text \"three\"");
    counter->heard.clear();
    button->click();
    EXPECT_EQ(counter->count, 3);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "takes a whole number"), 1u);
}

// A scene file's bindings are checked when it loads: the operation exists on the target's class
// and the argument fits what it takes.
TEST_F(ButtonClicks, ASceneLoadChecksEachBinding) {
    const std::string counterClass = app.classes().get<Counter>().name;  // registered by the fixture's use
    auto scene = [&](const std::string& binding) {
        return R"({"name": "bindings", "objects": [{"name": "Tally", "components": [{"type": ")" + counterClass +
               R"("}]}, {"name": "Ui", "components": [{"type": "Canvas"}], "children": [{"name": "Next", "components": [
                  {"type": "UiElement"}, {"type": "Button", "target": {"path": "Tally", "component": ")" +
               counterClass + "\"}, " + binding + "}]}]}]}";
    };
    const struct {
        std::string binding;
        const char* problem;  // empty: it loads
    } cases[] = {
        {R"("operation": "Add", "argument": 4)", ""},
        {R"("operation": "Scale", "argument": 0.5)", ""},
        {R"("operation": "Say", "argument": "hello")", ""},
        {R"("operation": "Increase")", ""},
        {R"("operation": "Add")", "operation \"Add\" takes a whole number, and the binding gives no argument"},
        {R"("operation": "Add", "argument": 1.5)",
         "operation \"Add\" takes a whole number, and the binding gives the number"},
        {R"("operation": "Increase", "argument": "x")", "operation \"Increase\" takes no argument"},
        {R"("operation": "Say", "argument": 2)", "operation \"Say\" takes a text"},
        {R"("operation": "Increse")", "has no operation \"Increse\""},
        {R"("operation": "Add", "argument": [1])", "expected a literal (a number or a string), got an array"},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool loaded = app.scenes().loadTextNow(scene(c.binding), "bindings.json", &error);
        if (*c.problem == '\0') {
            EXPECT_TRUE(loaded) << c.binding << ": " << error;
            continue;
        }
        EXPECT_FALSE(loaded) << c.binding;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.binding << ": " << error;
        EXPECT_NE(error.find("bindings.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Ui/Next"), std::string::npos) << error;
    }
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
