// Pictures of the real tailor scene: the shirt before the first cut, during it (a sleeve dropping
// away, the scissors on the hem), after the last cut, and the banner cut apart by the fabric
// scissors, its lower half falling.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TailorScenePlay.h"
#include "platform/gl/GlTestScene.h"
#include "platform/gl/GoldenImage.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

namespace pawmend::testing {
namespace {

struct Screens {
    const char* name;
    int playWidth, playHeight;        // the device the scene is played on
    int pictureWidth, pictureHeight;  // the picture, drawn at the same shape
};

void PrintTo(const Screens& screens, std::ostream* out) {
    *out << screens.playWidth << "x" << screens.playHeight << " drawn at " << screens.pictureWidth << "x" << screens.pictureHeight;
}

class TailorGolden : public GlScene, public ::testing::WithParamInterface<Screens> {
protected:
    TailorGolden() : play(app) {}

    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        app.setRenderer(nullptr);
        app.screen().setDeviceSize(GetParam().playWidth, GetParam().playHeight);
    }
    void expectPicture(const std::string& name) {
        const Screens& screens = GetParam();
        const engine::gl::Image image =
            renderPictureAt({screens.pictureWidth, screens.pictureHeight}, {screens.playWidth, screens.playHeight});
        const std::string problem = compareWithGolden(image, std::string("tailor_") + name + screens.name);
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

// A quarter of the 9:16 reference phone, and a 390 x 844 phone (its game screen 1080 x 2337) at
// its size in points.
INSTANTIATE_TEST_SUITE_P(Tailor, TailorGolden,
                         ::testing::Values(Screens{"", 1080, 1920, 270, 480}, Screens{"_phone", 1080, 2337, 390, 844}),
                         [](const ::testing::TestParamInfo<Screens>& param) {
                             return std::string(param.param.name[0] ? "phone" : "reference");
                         });

}  // namespace
}  // namespace pawmend::testing
