// The bandage: its fixed timeline from the moment it is shown, and what showing it again does.
#include "clinic/Gauze.h"

#include "clinic/ClinicFixture.h"
#include "platform/time/Time.h"

namespace pawmend::testing {
namespace {

// Shows the bandage on a scar level and steps the clock through its sequence, stopping one frame
// before an expected moment and again on it, so a step that comes early fails as surely as one
// that comes late. The times count from `shownAt`: a slide to 0.5 s, the first band to 1.5 s, the
// second to 2.5 s, then the healed dog, the camera's return at 3.3 s and the panel at 5.0 s. Other
// tests replay the sequence or call its finish step directly, outside the timeline.
class GauzeTest : public ClinicFixture {
protected:
    // A scar level at the scar view; the gauze is shown between frames at `shownAt`.
    void showGauze() {
        build(0);
        runUntil(2.1);
        // Read before the call with no frame between, so the offsets in the tests start at the
        // moment of showing.
        shownAt = app.time().time();
        controller->ChangeGaugeState();
    }
    float weight(const engine::Ref<engine::SkinnedMeshRenderer>& bandRenderer) const {
        return bandRenderer->blendShapeWeight(0);
    }
    double shownAt = 0.0;
};

TEST_F(GauzeTest, SlidesWrapsBothBandsHealsTheDogAndOpensThePanel) {
    showGauze();
    runUntil(shownAt + 0.5 - kFrame);
    EXPECT_GT(gauzeObject->transform().localPosition().x, 0.0f);
    EXPECT_EQ(weight(gauze->band_1), 100.0f);
    runUntil(shownAt + 0.5);
    EXPECT_FLOAT_EQ(gauzeObject->transform().localPosition().x, 0.0f);
    // The first band starts when the slide ends, so its weight is still full before 0.5 s and has
    // dropped one frame after it.
    frames(1);
    EXPECT_LT(weight(gauze->band_1), 100.0f);

    runUntil(shownAt + 1.5);
    EXPECT_EQ(weight(gauze->band_1), 0.0f);
    EXPECT_EQ(weight(gauze->band_2), 100.0f);
    frames(1);
    EXPECT_LT(weight(gauze->band_2), 100.0f);

    runUntil(shownAt + 2.5 - kFrame);
    // The stage is still razor because the test shows the gauze straight from the scar view and
    // skips the cotton and spike stages.
    EXPECT_EQ(MoveObjectOnGround::state, STT::razor);
    EXPECT_FALSE(happyParticle->activeSelf());
    runUntil(shownAt + 2.5);
    EXPECT_EQ(weight(gauze->band_2), 0.0f);
    EXPECT_EQ(MoveObjectOnGround::state, STT::empty);
    EXPECT_TRUE(happyParticle->activeSelf());
    auto* animator = scarDog->getComponent<engine::Animator>();
    EXPECT_FALSE(animator->getBool("isInjured"));
    EXPECT_TRUE(animator->getBool("isHealed"));
    EXPECT_EQ(gauze->skinMesh,
              scarDog->transform().child(0)->object().getComponent<engine::SkinnedMeshRenderer>()->mesh());

    // The camera leaves at 2.5 s and needs 0.8 s, which gives 3.3 s.
    runUntil(shownAt + 3.3 - kFrame);
    EXPECT_FALSE(cameraAt(*camPosStart));
    runUntil(shownAt + 3.3);
    EXPECT_TRUE(cameraAt(*camPosStart));
    runUntil(shownAt + 5.0 - kFrame);
    EXPECT_FALSE(finishPanel->activeSelf());
    runUntil(shownAt + 5.0);
    EXPECT_TRUE(finishPanel->activeSelf());
}

TEST_F(GauzeTest, AnAlreadyWrappedBandKeepsTheTimeline) {
    build(0);
    // This band has no distance left to cover, yet its second must still pass: without it the
    // finish would come at 1.5 s instead of 2.5 s.
    gauze->band_1->setBlendShapeWeight(0, 0.0f);
    runUntil(2.1);
    shownAt = app.time().time();
    controller->ChangeGaugeState();
    runUntil(shownAt + 2.5 - kFrame);
    EXPECT_NE(MoveObjectOnGround::state, STT::empty);
    runUntil(shownAt + 2.5);
    EXPECT_EQ(MoveObjectOnGround::state, STT::empty);
}

TEST_F(GauzeTest, ShowingItAgainRunsTheWholeSequenceAgain) {
    showGauze();
    runUntil(shownAt + 5.0);
    ASSERT_TRUE(finishPanel->activeSelf());
    gauzeObject->setActive(false);
    gauzeObject->transform().setLocalPosition({3, 0, -0.6f});
    gauze->band_1->setBlendShapeWeight(0, 100.0f);
    // A stage other than empty is needed here, or the check at 2.5 s would pass on the value left
    // by the first run.
    MoveObjectOnGround::state = STT::spike;
    shownAt = app.time().time();
    gauzeObject->setActive(true);
    runUntil(shownAt + 2.5);
    EXPECT_EQ(MoveObjectOnGround::state, STT::empty);
    // The test does not hide the panel after the first run, so this call, pending at 2.5 s and
    // gone at 5.0 s, is what shows the second run getting to its end.
    EXPECT_TRUE(gauze->hasPendingCall("KillIt"));
    runUntil(shownAt + 5.0);
    EXPECT_TRUE(finishPanel->activeSelf());
    EXPECT_FALSE(gauze->hasPendingCall("KillIt"));
}

// The loop no operation reaches: only in the gauze stage, with a body of two blend shapes.
TEST_F(GauzeTest, TheCelebrationLoopRunsOnlyInTheGaugeStage) {
    build(0);
    runUntil(2.1);
    auto* body = scarDog->transform().child(0)->object().getComponent<engine::SkinnedMeshRenderer>();
    body->mesh()->blendShapes.push_back(body->mesh()->blendShapes[0]);
    // With the animator off, it cannot overwrite the weight that the loop is measured by.
    scarDog->getComponent<engine::Animator>()->setEnabled(false);
    body->setBlendShapeWeight(0, 0.0f);

    gauze->FinishState();  // stage razor: no loop
    runFor(0.2);
    EXPECT_EQ(body->blendShapeWeight(0), 0.0f);

    // Set by hand because ChangeGaugeState shows the gauze without changing the stage.
    MoveObjectOnGround::state = STT::gauze;
    gauze->FinishState();
    runFor(0.2);
    // The weight swings between 0 and 45 with 0.2 s for each way, so it reads 45, 0 and 45 at 0.2,
    // 0.4 and 0.6 s.
    EXPECT_NEAR(body->blendShapeWeight(0), 45.0f, 1e-3f);
    runFor(0.2);
    EXPECT_NEAR(body->blendShapeWeight(0), 0.0f, 1e-3f);
    runFor(0.2);
    EXPECT_NEAR(body->blendShapeWeight(0), 45.0f, 1e-3f);
}

}  // namespace
}  // namespace pawmend::testing
