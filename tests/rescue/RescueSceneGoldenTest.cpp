// Pictures of the real rope scene: each animal tangled in its ropes at the start, and freed after
// every rope was cut through the finger, with its limbs open and the ropes on the sand.
#include <gtest/gtest.h>

#include <string>

#include "RescueScenePlay.h"
#include "platform/gl/GlTestScene.h"
#include "platform/gl/GoldenImage.h"

namespace pawmend::testing {
namespace {

class RescueGolden : public GlScene {
protected:
    RescueGolden() : play(app) {}

    // Played at the phone's size with no drawing; pictures are drawn a quarter of that size.
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        app.setRenderer(nullptr);
        app.screen().setDeviceSize(1080, 1920);
    }
    std::string picture(const std::string& name) {
        app.screen().setDeviceSize(270, 480);
        app.setRenderer(renderer.get());
        const engine::gl::Image image = renderFrame();
        app.setRenderer(nullptr);
        app.screen().setDeviceSize(1080, 1920);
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
};

struct Animal {
    const char* name;
    int index;
};

class RescueGoldenAnimal : public RescueGolden, public ::testing::WithParamInterface<Animal> {};

TEST_P(RescueGoldenAnimal, BoundThenFreed) {
    const Animal& animal = GetParam();
    ASSERT_TRUE(play.start(animal.index));
    play.runFor(0.5);
    std::string problem = picture(std::string("rescue_") + animal.name + "_bound");
    EXPECT_TRUE(problem.empty()) << problem;

    freeEveryRope();
    problem = picture(std::string("rescue_") + animal.name + "_freed");
    EXPECT_TRUE(problem.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(Rescue, RescueGoldenAnimal,
                         ::testing::Values(Animal{"turtle", RescueScenePlay::kTurtle},
                                           Animal{"dolphin", RescueScenePlay::kDolphin}),
                         [](const ::testing::TestParamInfo<Animal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pawmend::testing
