#include "platform/ui/UiAnchor.h"

#include <gtest/gtest.h>

#include <limits>

#include "UiTestScene.h"
#include "platform/core/App.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::vec2;
using engine::vec3;

class UiAnchoring : public pawmend::testing::UiScene {
protected:
    // An element of `size` anchored at `anchor` of the layout area with `offset`.
    engine::UiElement& anchored(engine::SceneObject& canvas, vec2 anchor, vec2 offset, vec2 size,
                                bool bannerSlot = false) {
        engine::UiElement& element = makeElement("anchored", canvas, {540, 960}, size);
        auto* a = element.object().addComponent<engine::UiAnchor>();
        a->anchor = anchor;
        a->offset = offset;
        a->bannerSlot = bannerSlot;
        return element;
    }
    void screen(int width, int height, engine::Screen::Insets insets = {}) {
        app.screen().setDeviceSize(width, height);
        app.screen().setSafeAreaInsets(insets);
        frames(1);  // the UI layer refits at the start of the frame
    }
};

// Where the elements of a clinic-like layout land: a bar hanging from the top, a button at the
// bottom-left corner, a centred card. Without ads on the reference phone and a notched one; with
// ads (the banner's slot kept) on the reference phone, a tall phone, a tall phone with a notch and
// a home bar, and a wide window.
TEST_F(UiAnchoring, ElementsKeepToTheScreensEdgesInsideTheSafeAreaBelowTheBannersSlot) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::UiElement& bar = anchored(canvas, {0.5f, 1.0f}, {0, -100}, {600, 100});
    engine::UiElement& corner = anchored(canvas, {0.0f, 0.0f}, {100, 60}, {160, 80});
    engine::UiElement& card = anchored(canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    struct Case {
        const char* name;
        bool ads;
        int width, height;
        engine::Screen::Insets insets;
        vec2 bar, corner, card;  // the centres, in screen pixels
    };
    const float slot = engine::UiAnchor::kBannerSlotHeight;
    const Case cases[] = {
        {"9:16 without ads", false, 1080, 1920, {}, {540, 1920 - 100}, {100, 60}, {540, 960}},
        {"9:19.5 notch without ads",
         false,
         1080,
         2337,
         {130, 0, 90, 0},
         {540, 2337 - 130 - 100},
         {100, 150},
         {540, 90 + (2337 - 130 - 90) / 2.0f}},
        {"9:16", true, 1080, 1920, {}, {540, 1920 - slot - 100}, {100, 60}, {540, (1920 - slot) / 2}},
        {"9:19.5", true, 1080, 2337, {}, {540, 2337 - slot - 100}, {100, 60}, {540, (2337 - slot) / 2}},
        // A notch of 130 px and a home bar of 90 px.
        {"9:19.5 notch",
         true,
         1080,
         2337,
         {130, 0, 90, 0},
         {540, 2337 - 130 - slot - 100},
         {100, 150},
         {540, 90 + (2337 - 130 - 90 - slot) / 2}},
        // Twice as wide as the height allows: the scale is the height's (1), the corner at the far left.
        {"wide window",
         true,
         3413,
         1920,
         {0, 40, 0, 40},
         {3413.0f / 2, 1920 - slot - 100},
         {140, 60},
         {3413.0f / 2, (1920 - slot) / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ads) app.ui().keepBannerSlot();  // for good: the cases without ads come first
        screen(c.width, c.height, c.insets);
        EXPECT_EQ(bar.screenRect().centre(), c.bar);
        EXPECT_EQ(corner.screenRect().centre(), c.corner);
        EXPECT_EQ(card.screenRect().centre(), c.card);
        EXPECT_EQ(bar.screenRect().size(), vec2(600, 100)) << "sizes stay in reference pixels";
    }
}

TEST_F(UiAnchoring, OffsetsAndSizesScaleWithTheCanvasAndTheSlotWithThem) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::UiElement& bar = anchored(canvas, {0.5f, 1.0f}, {0, -100}, {600, 100});
    engine::UiElement& banner = anchored(canvas, {0.5f, 0.5f}, {0, 0}, {1080, 150}, /*bannerSlot=*/true);
    app.ui().keepBannerSlot();
    screen(1080, 2336, {100, 0, 0, 0});
    app.screen().requestResolution(540, 1168);  // half of the device, the insets at half too
    frames(1);
    EXPECT_EQ(bar.screenRect().centre(), vec2(270, 1168 - 50 - 75 - 50));
    EXPECT_EQ(bar.screenRect().size(), vec2(300, 50));
    EXPECT_EQ(banner.screenRect().centre(), vec2(270, 1168 - 50 - 37.5f));
    // The banner's slot ends where the layout area below it begins, which the bar hangs from.
    EXPECT_EQ(banner.screenRect().min.y, bar.screenRect().centre().y + 50);
}

// A screen that turns or loses its notch moves the anchored element at the next frame; a tween
// of its position is overridden there, its scale is not.
TEST_F(UiAnchoring, FollowsTheScreenFrameByFrame) {
    engine::SceneObject& canvas = makeCanvas("canvas");
    engine::UiElement& bar = anchored(canvas, {0.5f, 1.0f}, {0, -100}, {600, 100});
    screen(1080, 2337, {130, 0, 0, 0});
    const vec2 notched = bar.screenRect().centre();
    screen(1080, 2337);
    EXPECT_EQ(bar.screenRect().centre(), notched + vec2(0, 130));
    bar.transform().setPosition({10, 10, 0});
    bar.transform().setLocalScale({2, 2, 1});
    frames(1);
    EXPECT_EQ(bar.screenRect().centre(), notched + vec2(0, 130));
    EXPECT_EQ(bar.screenRect().size(), vec2(1200, 200));
}

TEST(ScreenSafeArea, InsetsAreBoundedAndFollowTheResolution) {
    engine::Screen screen;
    screen.setDeviceSize(1080, 2337);
    screen.setSafeAreaInsets({5000, -20, 90, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(screen.safeAreaInsets(), (engine::Screen::Insets{2337 / 2.0f, 0, 90, 0}));
    screen.setSafeAreaInsets({130, 0, 90, 40});
    screen.requestResolution(540, 1168);
    const engine::Screen::Insets half = screen.safeAreaInsetsAtResolution();
    EXPECT_FLOAT_EQ(half.top, 130.0f * 1168 / 2337);
    EXPECT_FLOAT_EQ(half.left, 20.0f);
    screen.setDeviceSize(200, 100);  // a smaller device bounds the kept insets again
    EXPECT_EQ(screen.safeAreaInsets(), (engine::Screen::Insets{50, 0, 50, 40}));
}

}  // namespace
