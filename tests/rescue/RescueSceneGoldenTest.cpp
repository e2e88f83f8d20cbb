// Pictures of the real rope scene: each animal tangled in its ropes at the start, and freed after
// every rope was cut through the finger, with its limbs open and the ropes on the sand.
#include <gtest/gtest.h>

#include <string>

#include "RescueScenePlay.h"
#include "platform/gl/GlTestScene.h"
#include "platform/gl/GoldenImage.h"

namespace pawmend::testing {
namespace {

struct Screens {
    int playWidth, playHeight;        // the device the level is played on
    int pictureWidth, pictureHeight;  // the picture, drawn at the same shape
};

class RescueGolden : public GlScene {
protected:
    RescueGolden() : play(app) {}

    // Played at the device's size with no drawing; pictures are drawn at their own size.
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        app.setRenderer(nullptr);
    }
    void playOn(const Screens& screens) {
        screens_ = screens;
        app.screen().setDeviceSize(screens.playWidth, screens.playHeight);
    }
    std::string picture(const std::string& name) {
        const engine::gl::Image image =
            renderPictureAt({screens_.pictureWidth, screens_.pictureHeight}, {screens_.playWidth, screens_.playHeight});
        return compareWithGolden(image, name);
    }
    void freeEveryRope() {
        for (const engine::Ref<RopeMaterial>& rope : play.ropes()) {
            if (rope && rope->Kesilebilir) {
                EXPECT_TRUE(play.cutByDrag(*rope)) << rope->object().name();
            }
        }
        play.runFor(0.8);  // limbs open, ropes settle; the finish panel is not open yet
    }

    RescueScenePlay play;
    Screens screens_{1080, 1920, 270, 480};
};

struct Animal {
    const char* name;
    int index;
    Screens screens;
};

class RescueGoldenAnimal : public RescueGolden, public ::testing::WithParamInterface<Animal> {};

TEST_P(RescueGoldenAnimal, BoundThenFreed) {
    const Animal& animal = GetParam();
    playOn(animal.screens);
    ASSERT_TRUE(play.start(animal.index));
    play.runFor(0.5);
    std::string problem = picture(std::string("rescue_") + animal.name + "_bound");
    EXPECT_TRUE(problem.empty()) << problem;

    freeEveryRope();
    problem = picture(std::string("rescue_") + animal.name + "_freed");
    EXPECT_TRUE(problem.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(Rescue, RescueGoldenAnimal,
                         // A quarter of the 9:16 reference phone, and a 19.5:9 phone (390 x 844 points,
                         // whose game screen is 1080 x 2338) at its size in points.
                         ::testing::Values(Animal{"turtle", RescueScenePlay::kTurtle, {1080, 1920, 270, 480}},
                                           Animal{"dolphin", RescueScenePlay::kDolphin, {1080, 1920, 270, 480}},
                                           Animal{"turtle_phone", RescueScenePlay::kTurtle, {1080, 2338, 390, 844}},
                                           Animal{"dolphin_phone", RescueScenePlay::kDolphin, {1080, 2338, 390, 844}}),
                         [](const ::testing::TestParamInfo<Animal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pawmend::testing
