// Pictures of the real station scene, played by touch: each tool at work (the mud on the spots
// still to soap, the markers for spots turned out of view), the parasites in the tapping view, the
// needle view and the finish panel, on the 9:16 reference phone (a quarter of
// its size) and on a 19.5:9 phone (390 x 844 points, a 1080 x 2337 game screen).
#include <gtest/gtest.h>

#include <string>

#include "StationScenePlay.h"
#include "platform/gl/GlTestScene.h"

namespace pawmend::testing {
namespace {

class StationGolden : public GoldenScreensScene {
protected:
    StationGolden() : play(app) {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }
    void expectPicture(const std::string& name) {
        const std::string problem = goldenProblem("station_" + name);
        play.frames(1);  // the canvas lays itself out for the play screen again
        EXPECT_TRUE(problem.empty()) << problem;
    }
    // A press that stays down on `target` for a moment, for a picture of the tool at work.
    void holdOn(engine::vec3 target, engine::vec2 offset, int frames) {
        play.dragOnto(
            target, offset, [] { return false; }, frames, /*lift=*/false);
    }
    void lift() {
        app.input().pushPointer(engine::PointerAction::Up, app.input().pointerPosition());
        play.frames(1);
    }
    StationScenePlay play;
};

TEST_P(StationGolden, EachToolAtWorkAndTheFinish) {
    ASSERT_TRUE(play.start());
    // The syringe settled on the flank while the finger holds it there.
    holdOn(play.syringeTarget(), {0, 60}, 30);
    expectPicture("syringe");
    lift();
    play.runFor(0.5);
    ASSERT_TRUE(play.treatments().injected);

    // Soaping: half the spots foaming, the sponge on the next one.
    play.tapTool(StationToolBar::Sponge);
    play.runFor(0.4);
    const std::vector<SoapFoam*> spots = play.foam();
    for (size_t i = 0; i < spots.size() / 2; ++i) {
        SoapFoam* spot = spots[i];
        play.dragOnto(
            spot->transform().position(), {0, 50}, [spot] { return spot->isClicked; }, 60);
    }
    holdOn(spots[spots.size() / 2]->transform().position(), {0, 50}, 20);
    expectPicture("sponge");
    lift();
    // A long scrub over the table's right edge turns the cat: markers count the spots gone from view.
    play.holdAt({app.screen().width() * 0.9f, app.screen().height() * 0.5f}, 4.0);
    play.runFor(1.0);
    expectPicture("sponge_turned");
    ASSERT_TRUE(play.soap());  // its first tap on the sponge brings the soaping view back

    // Rinsing: the shower head on the camera aimed at a spot that is shrinking away.
    play.tapTool(StationToolBar::Shower);
    play.frames(2);
    SoapFoam* first = spots.front();
    holdOn(first->transform().position(), {0, 50}, 12);
    expectPicture("shower");
    lift();
    ASSERT_TRUE(play.rinse());

    // The glass over the parasites' patch, just before its camera sees them.
    play.tapTool(StationToolBar::Glass);
    play.frames(2);
    holdOn(play.bugPatch() + engine::vec3(-0.125f, 0.06f, 0), {-60, 40}, 30);
    expectPicture("glass");
    lift();
    ASSERT_TRUE(play.hunt());
    expectPicture("bugs");

    // The needle view, the cat in its needle pose, one needle out and the finger on the next.
    play.tapTool(StationToolBar::Needles);
    play.runFor(2.1);
    Needle_Removal* out = play.needles().front();
    play.dragOnto(
        out->transform().position(), {-160, 0}, [out] { return out->removed; }, 180);
    play.runFor(0.5);
    holdOn(play.needles()[1]->transform().position(), {-160, 0}, 3);
    expectPicture("needles");
    lift();
    ASSERT_TRUE(play.pullNeedles()) << play.progress()->summary();
    play.runFor(1.2);  // the camera is back at the whole pet
    ASSERT_TRUE(app.findObject("Canvas/FinishPanel")->activeSelf());
    expectPicture("finish");
}

INSTANTIATE_TEST_SUITE_P(Station, StationGolden, ::testing::Values(kReferenceScreens, kPhoneScreens),
                         goldenScreensName);

}  // namespace
}  // namespace pawmend::testing
