// What the real station shows a player who knows nothing of it: mud where to scrub, markers that
// point to spots out of view (and scrubbing beside one brings them back), a status line whose
// counts say what they count and that names the next tool, tiles that carry their tool when
// dragged, and a hand that rests clear of every button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StationScenePlay.h"
#include "petcare/FoamGuide.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

class StationGuidance : public TestApp {
protected:
    StationGuidance() : play(app) {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }
    std::string status() { return app.findObject("Canvas/Status/Text")->getComponent<engine::TextLabel>()->text(); }
    FoamGuide& guide() { return *app.findObject("Canvas/Guide")->getComponent<FoamGuide>(); }
    engine::UiElement& element(const std::string& path) {
        return *app.findObject(path)->getComponent<engine::UiElement>();
    }
    int spotsOutOfView() {
        int hidden = 0;
        for (SoapFoam* spot : play.foam()) hidden += guide().shows(*spot) ? 0 : 1;
        return hidden;
    }
    // The smallest rectangle round the visible parts of a UI element and its children.
    engine::UiRect drawnRect(const engine::SceneObject& root) {
        engine::UiRect box{engine::vec2(1e9f), engine::vec2(-1e9f)};
        for (engine::UiElement* part : root.getComponentsInChildren<engine::UiElement>()) {
            if (!part->visible || part->colour.a <= 0.0f) continue;
            const engine::UiRect r = part->screenRect();
            box.min = glm::min(box.min, r.min);
            box.max = glm::max(box.max, r.max);
        }
        return box;
    }
    static bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    StationScenePlay play;
};

// Every spot shows its mud until it is first soaped; soaped again after its rinse it shows foam,
// not mud.
TEST_F(StationGuidance, MudShowsWhereToScrubUntilTheSpotIsSoaped) {
    ASSERT_TRUE(play.start());
    for (SoapFoam* spot : play.foam()) {
        ASSERT_TRUE(spot->dirtPatch) << spot->object().path();
        EXPECT_TRUE(spot->dirtPatch->activeInHierarchy()) << spot->object().path();
    }
    ASSERT_TRUE(play.soap());
    for (SoapFoam* spot : play.foam()) EXPECT_FALSE(spot->dirtPatch->activeSelf()) << spot->object().path();
    ASSERT_TRUE(play.rinse());
    for (SoapFoam* spot : play.foam())
        EXPECT_FALSE(spot->dirtPatch->activeSelf()) << "clean: " << spot->object().path();
}

// A long scrub far to one side turns the cat until spots leave the view; the markers count them,
// each on the side it is, and scrubbing beside a marker brings its spots back.
TEST_F(StationGuidance, MarkersPointToSpotsOutOfViewAndScrubbingBesideThemBringsThemBack) {
    ASSERT_TRUE(play.start());
    play.tapTool(StationToolBar::Sponge);
    play.runFor(0.5);
    EXPECT_EQ(spotsOutOfView(), 0) << "the soaping view shows every spot";
    EXPECT_FALSE(element("Canvas/Guide/Left").object().activeSelf());
    EXPECT_FALSE(element("Canvas/Guide/Right").object().activeSelf());
    EXPECT_NE(status().find("off the middle to turn the cat"), std::string::npos) << status();

    const float width = static_cast<float>(app.screen().width());
    const float middle = app.screen().height() * 0.5f;
    play.holdAt({width * 0.9f, middle}, 4.0);  // over the table's edge: soaps nothing, turns the camera
    play.runFor(1.0);
    const int hidden = spotsOutOfView();
    ASSERT_GT(hidden, 0) << "the cat has turned";
    EXPECT_EQ(guide().leftCount() + guide().rightCount(), hidden);
    EXPECT_NE(status().find("by an arrow to turn the cat"), std::string::npos) << status();
    const bool left = guide().leftCount() >= guide().rightCount();
    engine::UiElement& marker = element(left ? "Canvas/Guide/Left" : "Canvas/Guide/Right");
    ASSERT_TRUE(marker.object().activeSelf());
    const engine::UiRect rect = marker.screenRect();
    EXPECT_LT(left ? rect.min.x : width - rect.max.x, width * 0.05f) << "at its edge";
    EXPECT_EQ(marker.getComponent<engine::TextLabel>()->text(),
              left ? "< " + std::to_string(guide().leftCount()) : std::to_string(guide().rightCount()) + " >");

    // Beside the marker, as far out as the marker stands, until the spots are back.
    const engine::vec2 beside(left ? width * 0.1f : width * 0.9f, middle);
    for (int attempt = 0; attempt < 8 && spotsOutOfView() > 0; ++attempt) play.holdAt(beside, 1.0);
    play.runFor(1.0);
    EXPECT_LT(spotsOutOfView(), hidden) << "scrubbing on the marker's side turns its spots into view";
}

// The status line counts what it counts, and when the tool's part is done it names the next tool,
// whose tile blinks.
TEST_F(StationGuidance, TheStatusLineCountsAndNamesTheNextTool) {
    ASSERT_TRUE(play.start());
    EXPECT_NE(status().find("Drag the syringe onto the kitty"), std::string::npos) << status();
    ASSERT_TRUE(play.inject());
    EXPECT_EQ(status(), "Injected! Next: the SPONGE");
    auto* bar = app.findObject("Canvas/ToolBar")->getComponent<StationToolBar>();
    bool blinked = false;
    for (int i = 0; i < 40; ++i) {
        play.frames(1);
        blinked = blinked || bar->buttons[StationToolBar::Sponge]->colour == bar->nextColour;
    }
    EXPECT_TRUE(blinked) << "the sponge's tile blinks";

    play.tapTool(StationToolBar::Shower);
    play.frames(2);
    EXPECT_EQ(status(), "Rinse the foam: 0 of 12 rinsed\n12 spots need soap: the SPONGE");
    play.tapTool(StationToolBar::Sponge);
    play.runFor(0.4);
    EXPECT_EQ(status().substr(0, status().find('\n')), "Scrub the mud spots: 0 of 12 soaped");
    ASSERT_TRUE(play.soap());
    EXPECT_EQ(status(), "All soaped! Next: the SHOWER");
    play.tapTool(StationToolBar::Shower);
    play.frames(2);
    EXPECT_EQ(status().substr(0, status().find('\n')), "Rinse the foam: 0 of 12 rinsed");
    ASSERT_TRUE(play.rinse());
    EXPECT_EQ(status(), "Clean! Next: the GLASS");
    ASSERT_TRUE(play.hunt());
    EXPECT_EQ(status(), "Fleas gone! Next: the NEEDLES");
    play.tapTool(StationToolBar::Needles);
    play.frames(2);
    EXPECT_EQ(status(), "Press beside a needle, slide onto it\nand hold: 0 of 3 out");
}

// A drag that starts on a tile takes its tool and carries on: the syringe dragged from its tile
// onto the cat and let go injects; the glass dragged from its tile onto the fleas finds them.
TEST_F(StationGuidance, ADragFromAToolTileCarriesTheTool) {
    ASSERT_TRUE(play.start());
    auto* bar = app.findObject("Canvas/ToolBar")->getComponent<StationToolBar>();
    const auto dragFromTile = [&](int tool, engine::vec3 target, int holdFrames) {
        const engine::vec2 from = bar->buttons[static_cast<size_t>(tool)]->screenRect().centre();
        app.input().pushPointer(engine::PointerAction::Down, from);
        play.frames(1);
        for (int i = 1; i <= 20; ++i) {
            app.input().pushPointer(engine::PointerAction::Move, glm::mix(from, play.screenOf(target), i / 20.0f));
            play.frames(1);
        }
        for (int i = 0; i < holdFrames; ++i) {
            app.input().pushPointer(engine::PointerAction::Move, play.screenOf(target) + engine::vec2(i % 2, 0));
            play.frames(1);
        }
        app.input().pushPointer(engine::PointerAction::Up, play.screenOf(target));
        play.frames(1);
    };
    play.tapTool(StationToolBar::Needles);  // the syringe is not the tool in hand
    play.runFor(2.2);
    dragFromTile(StationToolBar::Syringe, play.syringeTarget(), 20);
    play.runFor(0.5);
    EXPECT_EQ(bar->activeTool(), StationToolBar::Syringe);
    EXPECT_TRUE(play.treatments().injected) << "dragged from its tile onto the cat and let go";

    dragFromTile(StationToolBar::Glass, play.bugPatch(), 60);
    EXPECT_EQ(play.hub()->stateMachine->CurrentState(), play.hub()->parasitic.get()) << "the glass found the fleas";
    EXPECT_EQ(play.hub()->downInput, nullptr) << "the lift ends the carried press";
}

// The hand rests clear of every button, at both phone shapes, and is drawn below the bars and
// buttons (before them on the canvas), so that where a needle press leaves it, it covers none.
TEST_F(StationGuidance, TheRestingHandCoversNoButton) {
    for (int height : {1920, 2337}) {
        app.screen().setDeviceSize(1080, height);
        app.classes().resetClassFields();
        ASSERT_TRUE(play.start());
        play.runFor(0.5);
        const engine::UiRect hand = drawnRect(*app.findObject("Canvas/Hand"));
        for (engine::Button* button : app.findObject("Canvas")->getComponentsInChildren<engine::Button>()) {
            EXPECT_FALSE(overlap(hand, button->getComponent<engine::UiElement>()->screenRect()))
                << button->object().path() << " at 1080 x " << height;
        }
    }
    const std::vector<engine::Transform*>& order = app.findObject("Canvas")->transform().children();
    const auto place = [&](const char* name) {
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i]->object().name() == name) return i;
        }
        return order.size();
    };
    for (const char* above : {"Status", "ToolBar", "BackDoor", "Guide", "FinishPanel"}) {
        EXPECT_LT(place("Hand"), place(above)) << above;
    }
}

// Taking another tool after the needles puts the hand's rest point back in the middle, so the
// orbit turns only when the finger is off the screen's middle.
TEST_F(StationGuidance, LeavingTheNeedlesPutsTheRestPointBack) {
    ASSERT_TRUE(play.start());
    engine::Transform& origin = app.findObject("Canvas/Origin")->transform();
    const engine::vec3 rest = origin.position();
    play.tapTool(StationToolBar::Needles);
    play.runFor(2.2);
    play.dragOnto(
        play.needles().front()->transform().position(), {-160, 0}, [] { return false; }, 10);
    ASSERT_GT(glm::length(origin.position() - rest), 10.0f) << "a press in the needle view moves it";
    play.tapTool(StationToolBar::Sponge);
    play.runFor(1.0);
    EXPECT_LT(glm::length(origin.position() - rest), 1e-3f);
    EXPECT_LT(glm::length(play.hub()->calculatedVectorDistance), 1e-3f) << "no hand vector left to turn the camera";
}

}  // namespace
}  // namespace pawmend::testing
