#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/core/App.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::vec2;
using pawmend::testing::PointerRecorder;
using Kinds = std::vector<std::string>;

class PointerDispatch : public pawmend::testing::UiScene {};

// ---- hit testing ----

// A layered screen: a full-screen background, a panel with an icon, a decorative hand over the
// panel, elements that must not take presses, and a popup canvas made first but drawn above.
class HitTesting : public PointerDispatch {
protected:
    HitTesting() {
        engine::SceneObject& popupCanvas = makeCanvas("popupCanvas", 1);
        listen(makeElement("popup", popupCanvas, {900, 1800}, {200, 200}));

        engine::SceneObject& main = makeCanvas("main", 0);
        listen(makeElement("background", main, {540, 960}, {1080, 1920}));
        engine::UiElement& panel = makeElement("panel", main, {300, 300}, {400, 400});
        listen(panel);
        makeElement("icon", panel.object(), {250, 250}, {100, 100});  // no receiver of its own
        listen(makeElement("hand", main, {300, 300}, {150, 150}, /*hitTest=*/false));

        listen(makeElement("hidden", main, {800, 300}, {100, 100})).object().setActive(false);
        makeElement("disabled", main, {800, 600}, {100, 100}).setEnabled(false);
        engine::UiElement& muted = makeElement("mutedReceiver", main, {800, 900}, {100, 100});
        listen(muted).setEnabled(false);                        // the search goes on up to the canvas, which has none
        makeElement("blocker", main, {800, 1200}, {100, 100});  // takes the press, no receiver
        makeElement("overPopup", main, {900, 1800}, {200, 200});

        listen(makeElement("underNested", main, {300, 1500}, {100, 100}));
        engine::SceneObject& nested = makeCanvas("nested", -1);  // after underNested in the hierarchy, but drawn lower
        nested.transform().setParent(&main.transform());
        listen(makeElement("nestedTop", nested, {300, 1500}, {100, 100}));
        frames(1);
    }

    std::string targetAt(vec2 point) {
        engine::SceneObject* target = app.ui().pressTargetAt(point);
        return target ? target->name() : "";
    }
};

TEST_F(HitTesting, APressGoesToTheTopMostElementThatTakesThePointer) {
    const struct {
        vec2 point;
        const char* target;
        const char* why;
    } cases[] = {
        {{50, 50}, "background", "only the background is there"},
        {{450, 450}, "panel", "the panel was made after the background"},
        {{300, 300}, "panel", "the hand above has no hitTest, so the press passes through it"},
        {{250, 250}, "panel", "the icon has no receiver: the search goes up to its parent"},
        {{800, 300}, "background", "the inactive element is skipped"},
        {{800, 600}, "background", "the disabled element is skipped"},
        {{800, 900}, "", "the element's only receiver is disabled: nobody takes the press"},
        {{800, 1200}, "", "an element without a receiver still blocks what lies below"},
        {{900, 1800}, "popup", "a higher draw order wins over a later element"},
        {{300, 1500}, "underNested", "a nested canvas is ordered by its own draw order, not by its place"},
        {{1079, 1919}, "background", "the far corner is still on the background"},
        {{1080, 960}, "", "the right edge belongs to no element"},
    };
    for (const auto& c : cases) EXPECT_EQ(targetAt(c.point), c.target) << c.why;
}

TEST_F(HitTesting, OnlyTheTargetsReceiversHearThePress) {
    engine::SceneObject* panel = app.findObject("main/panel");
    engine::SceneObject* background = app.findObject("main/background");
    engine::SceneObject* hand = app.findObject("main/hand");
    press({250, 250});
    release({250, 250});
    EXPECT_EQ(panel->getComponent<PointerRecorder>()->kinds(), (Kinds{"down", "up"}));
    EXPECT_TRUE(background->getComponent<PointerRecorder>()->calls.empty());
    EXPECT_TRUE(hand->getComponent<PointerRecorder>()->calls.empty());
}

TEST_F(HitTesting, AHiddenOrDestroyedCanvasTakesNoPresses) {
    engine::SceneObject* popupCanvas = app.findObject("popupCanvas");
    popupCanvas->setActive(false);
    EXPECT_EQ(targetAt({900, 1800}), "");  // now the element without a receiver below it is on top
    popupCanvas->setActive(true);
    EXPECT_EQ(targetAt({900, 1800}), "popup");
    popupCanvas->destroy();
    frames(1);
    EXPECT_EQ(targetAt({900, 1800}), "");
}

// ---- one event per press ----

TEST_F(PointerDispatch, OnePressIsOneEventWhosePositionFollowsThePointer) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    PointerRecorder& recorder = listen(makeElement("area", canvas, {540, 960}, {1080, 1920}));

    press({100, 100});
    ASSERT_EQ(recorder.kinds(), (Kinds{"down"}));
    const std::shared_ptr<engine::PointerEvent> kept = recorder.calls[0].event;
    EXPECT_EQ(kept->pressPosition, vec2(100, 100));
    EXPECT_EQ(kept->target.get(), &recorder.object());
    EXPECT_EQ(app.ui().currentPress(), kept);

    moveTo({110, 100});
    EXPECT_EQ(kept->position, vec2(110, 100));
    EXPECT_EQ(kept->delta, vec2(10, 0));
    moveTo({110, 130});
    EXPECT_EQ(kept->position, vec2(110, 130));
    EXPECT_EQ(kept->delta, vec2(0, 30));
    frames(1);  // no movement: the position stays, the delta is zero again
    EXPECT_EQ(kept->position, vec2(110, 130));
    EXPECT_EQ(kept->delta, vec2(0, 0));
    EXPECT_TRUE(kept->pressed);

    release({120, 140});
    EXPECT_FALSE(kept->pressed);
    EXPECT_EQ(kept->position, vec2(120, 140));
    EXPECT_EQ(kept->pressPosition, vec2(100, 100));
    EXPECT_EQ(app.ui().currentPress(), nullptr);
    ASSERT_EQ(recorder.kinds(), (Kinds{"down", "drag", "drag", "drag", "up"}));
    for (const auto& call : recorder.calls) EXPECT_EQ(call.event, kept) << call.kind;

    press({500, 500});
    EXPECT_NE(recorder.calls.back().event, kept);  // the next press has an event of its own
    EXPECT_EQ(kept->position, vec2(120, 140));     // and the old one no longer changes
}

// ---- drags ----

TEST_F(PointerDispatch, ADragBeginsFivePixelsFromThePress) {
    const struct {
        vec2 move;
        bool drags;
    } cases[] = {
        {{4, 0}, false}, {{5, 0}, true}, {{0, -5}, true}, {{3, 3}, false}, {{3, 4}, true}, {{-4.9f, 0}, false},
    };
    for (const auto& c : cases) {
        engine::SceneObject& canvas = makeCanvas("canvas");
        PointerRecorder& recorder = listen(makeElement("area", canvas, {540, 960}, {1080, 1920}));
        press({500, 500});
        moveTo(vec2(500, 500) + c.move);
        release(vec2(500, 500) + c.move);
        const Kinds expected = c.drags ? Kinds{"down", "drag", "up"} : Kinds{"down", "up"};
        EXPECT_EQ(recorder.kinds(), expected) << c.move.x << ", " << c.move.y;
        EXPECT_EQ(recorder.calls.back().event->dragging, c.drags);
        canvas.destroy();
        frames(1);
    }
}

TEST_F(PointerDispatch, OneDragCallbackPerFrameInWhichThePointerMoved) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    PointerRecorder& recorder = listen(makeElement("area", canvas, {540, 960}, {1080, 1920}));
    press({500, 500});
    moveTo({502, 500});  // below the threshold: no drag yet
    EXPECT_EQ(recorder.kinds(), (Kinds{"down"}));

    app.input().pushPointer(engine::PointerAction::Move, {506, 500});
    app.input().pushPointer(engine::PointerAction::Move, {510, 500});
    app.input().pushPointer(engine::PointerAction::Move, {520, 500});
    frames(1);  // three moves, one frame: one drag with the whole frame's movement
    ASSERT_EQ(recorder.kinds(), (Kinds{"down", "drag"}));
    EXPECT_EQ(recorder.calls[1].position, vec2(520, 500));
    EXPECT_EQ(recorder.calls[1].delta, vec2(18, 0));

    frames(2);           // still: no drags
    moveTo({520, 500});  // a move to where it already is is no movement
    moveTo({500, 500});  // back inside the threshold: still a drag
    EXPECT_EQ(recorder.kinds(), (Kinds{"down", "drag", "drag"}));
    release({530, 500});  // the release frame's movement comes as a drag before the up
    EXPECT_EQ(recorder.kinds(), (Kinds{"down", "drag", "drag", "drag", "up"}));
}

TEST_F(PointerDispatch, DragAndUpGoToThePressTargetWherever) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    PointerRecorder& left = listen(makeElement("left", canvas, {100, 100}, {200, 200}));
    PointerRecorder& right = listen(makeElement("right", canvas, {500, 100}, {200, 200}));
    press({100, 100});
    moveTo({500, 100});   // over the other element
    moveTo({900, 1500});  // over nothing at all
    release({900, 1500});
    EXPECT_EQ(left.kinds(), (Kinds{"down", "drag", "drag", "up"}));
    EXPECT_TRUE(right.calls.empty());
}

TEST_F(PointerDispatch, APressOverNothingReachesNobody) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    PointerRecorder& recorder = listen(makeElement("area", canvas, {100, 100}, {200, 200}));
    press({600, 600});
    moveTo({100, 100});  // a press that began elsewhere does not become the element's
    release({100, 100});
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PointerDispatch, ATapBetweenTwoFramesGivesDownAndUp) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    PointerRecorder& recorder = listen(makeElement("area", canvas, {540, 960}, {1080, 1920}));
    app.input().pushPointer(engine::PointerAction::Down, {10, 10});
    app.input().pushPointer(engine::PointerAction::Up, {10, 10});
    app.input().pushPointer(engine::PointerAction::Down, {40, 40});
    frames(1);
    EXPECT_EQ(recorder.kinds(), (Kinds{"down", "up", "down"}));
    EXPECT_NE(recorder.calls[0].event, recorder.calls[2].event);
}

TEST_F(PointerDispatch, ReceiversThatStopReceivingMidPressGetNoMoreCallbacks) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    PointerRecorder& disabledLater = listen(makeElement("a", canvas, {100, 100}, {200, 200}));
    press({100, 100});
    disabledLater.setEnabled(false);
    moveTo({200, 200});
    release({200, 200});
    EXPECT_EQ(disabledLater.kinds(), (Kinds{"down"}));

    // The target is destroyed during the press: the press goes on quietly and ends.
    engine::UiElement& doomed = makeElement("b", canvas, {700, 700}, {200, 200});
    listen(doomed);
    press({700, 700});
    doomed.object().destroy();
    moveTo({720, 720});
    EXPECT_EQ(app.ui().currentPress()->target.get(), nullptr);
    release({720, 720});
    EXPECT_EQ(app.ui().currentPress(), nullptr);
}

}  // namespace
