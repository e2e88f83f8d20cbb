// The level screens' progress bar: what it accepts, and how its fill follows.
#include "shell/ProgressBar.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "support/TestApp.h"

namespace {

class ProgressBarTest : public pawmend::testing::TestApp {
protected:
    ProgressBarTest() {
        engine::SceneObject& canvas = app.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& track = app.createObject("Track", &canvas);
        track.transform().setLocalPosition({540, 1790, 0});
        engine::SceneObject& fillObject = app.createObject("Fill", &track);
        fillObject.transform().setLocalPosition({0, 5, 0});
        fill = fillObject.addComponent<engine::UiElement>();
        fill->size = {400, 30};
        bar = track.addComponent<ProgressBar>();
        bar->fill = fill;
        bar->width = 400.0f;
        frames(1);
    }
    engine::UiElement* fill = nullptr;
    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ItStartsEmptyAndClampsWhatItIsGiven) {
    EXPECT_EQ(fill->size.x, 0.0f);
    EXPECT_FALSE(fill->visible);
    const struct {
        float given, kept;
    } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        bar->SetProgress(c.given);
        EXPECT_EQ(bar->progress(), c.kept) << c.given;
    }
}

// The fill grows from the bar's left end and reaches its target within half a second, not at once.
TEST_F(ProgressBarTest, TheFillGrowsFromTheLeftEndTowardsTheProgress) {
    bar->SetProgress(0.5f);
    frames(1);
    EXPECT_GT(bar->shown(), 0.0f);
    EXPECT_LT(bar->shown(), 0.5f);
    runFor(0.5);
    EXPECT_EQ(bar->shown(), 0.5f);
    EXPECT_EQ(fill->size.x, 200.0f);
    EXPECT_TRUE(fill->visible);
    // Its left edge stays at the bar's left end; its height and place across stay as they were.
    const engine::vec3 local = fill->transform().localPosition();
    EXPECT_EQ(local.x - fill->size.x / 2.0f, -200.0f);
    EXPECT_EQ(local.y, 5.0f);
    EXPECT_EQ(fill->size.y, 30.0f);
}

}  // namespace
