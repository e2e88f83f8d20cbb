// Pictures of a scar level in the real clinic scene at the game's half resolution (540 x 960),
// drawn offscreen at four moments and compared with tests/golden/clinic_*.png.
#include <memory>

#include "ClinicSceneFixture.h"
#include "platform/gl/GoldenImage.h"
#include "platform/gl/OffscreenGl.h"

namespace {

using engine::vec2;
using engine::vec3;

class ClinicGolden : public pawmend::testing::ClinicSceneFixture {
protected:
    void SetUp() override {
        std::string skipReason;
        if (!gl.open(&skipReason)) GTEST_SKIP() << skipReason;
    }
    void TearDown() override {
        app.destroyEverything();
        gl.close();
    }
    // Draws the current state (frames are stepped without drawing) and compares it.
    void expectPicture(const std::string& name) {
        gl.renderer->render(app);
        const engine::gl::Image image = gl.renderer->readPixels();
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
        const std::string problem = pawmend::testing::compareWithGolden(image, name);
        EXPECT_TRUE(problem.empty()) << problem;
    }
    pawmend::testing::OffscreenGl gl;
};

TEST_F(ClinicGolden, ScarLevelRazorCottonSpikeAndFinish) {
    start(0);
    runFor(2.1);

    // Razor: half the tufts shaved, the machine on the flank in mid-stroke with its spray.
    for (int i = 1; i <= 4; ++i) strokeAcross(object("ScarRig/Scar" + std::to_string(i)).transform().position(), 50.0f);
    strokeAcross(object("ScarRig/Scar5").transform().position(), 50.0f, /*releaseAtEnd=*/false);
    expectPicture("clinic_razor");
    release();
    for (int i = 6; i <= 8; ++i) strokeAcross(object("ScarRig/Scar" + std::to_string(i)).transform().position(), 50.0f);
    ASSERT_EQ(MoveObjectOnGround::state, STT::cotton);
    runFor(0.6);

    // Cotton: the first patch wiped, the cotton reddened and on the second one.
    const vec3 first = object("ScarRig/Blood1").transform().position();
    for (int pass = 0; pass < 8 && object("ScarRig/Blood1").activeSelf(); ++pass) strokeAcross(first, 30.0f);
    strokeAcross(object("ScarRig/Blood2").transform().position(), 30.0f, /*releaseAtEnd=*/false);
    expectPicture("clinic_cotton");
    release();
    for (const char* patch : {"ScarRig/Blood2", "ScarRig/Blood3"}) {
        const vec3 where = object(patch).transform().position();
        for (int pass = 0; pass < 8 && object(patch).activeSelf(); ++pass) strokeAcross(where, 30.0f);
    }
    ASSERT_EQ(MoveObjectOnGround::state, STT::spike);
    runFor(0.6);

    // Spike: the close-up with the first spike glowing and the finger on it.
    const vec3 box = object("ScarRig/Spike1").transform().transformPoint({0.0f, 0.05f, 0.0f});
    press(screenPointOf(box) - vec2(60.0f, 0.0f));
    moveTo(screenPointOf(box) - vec2(30.0f, 0.0f));
    runFor(0.4);
    expectPicture("clinic_spike");
    release();
    pullSpike("ScarRig/Spike1");
    pullSpike("ScarRig/Spike2");

    // Finish: the bandaged, healed dog in the overview behind the open panel.
    for (int i = 0; i < 60 * 7 && !object("Canvas/FinishPanel").activeSelf(); ++i) frames(1);
    ASSERT_TRUE(object("Canvas/FinishPanel").activeSelf());
    expectPicture("clinic_finish");
}

}  // namespace
