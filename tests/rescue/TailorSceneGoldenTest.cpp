// Pictures of the real tailor scene: the shirt before the first cut, during it (a sleeve dropping
// away, the scissors on the hem), after the last cut, and the banner cut apart by the fabric
// scissors, its lower half falling.
#include <gtest/gtest.h>

#include <string>

#include "TailorScenePlay.h"
#include "platform/gl/GlTestScene.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

namespace pawmend::testing {
namespace {

class TailorGolden : public GoldenScreensScene {
protected:
    TailorGolden() : play(app) {}

    void expectPicture(const std::string& name) {
        const std::string problem = goldenProblem("tailor_" + name);
        EXPECT_TRUE(problem.empty()) << problem;
    }

    TailorScenePlay play;
};

TEST_P(TailorGolden, TheShirtBeforeDuringAndAfterItsCuts) {
    ASSERT_TRUE(play.start());
    play.runFor(1.0);  // the camera has moved in and the towel has opened
    expectPicture("before");

    play.press();
    play.runFor(2.2);  // the left sleeve cut and dropping, the scissors on their way along the hem
    expectPicture("during");

    MakasPAthFollowMech& cutter = *play.scissors();
    while (!cutter.isFinishedCompletely) play.frames(1);
    play.runFor(0.7);  // the last sleeve has dropped; the finish panel opens a little later
    expectPicture("after");
}

TEST_P(TailorGolden, TheBannerCutApart) {
    ASSERT_TRUE(play.start());
    play.runFor(4.0);  // the fabric scissors are taking the middle pieces: the lower half tears away
    engine::Camera* camera = engine::Camera::main(app);
    ASSERT_NE(camera, nullptr);
    app.tweens().kill(camera->transform());
    camera->transform().setPosition({0.3f, 0.95f, 2.5f});
    camera->transform().setEulerAngles({3.0f, 0.0f, 0.0f});
    expectPicture("banner_cut");
}

INSTANTIATE_TEST_SUITE_P(Tailor, TailorGolden, ::testing::Values(kReferenceScreens, kPhoneScreens), goldenScreensName);

}  // namespace
}  // namespace pawmend::testing
