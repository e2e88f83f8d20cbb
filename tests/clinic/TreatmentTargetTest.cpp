// The treatment targets count themselves off the director, ask it to check and hide.
#include "clinic/ClinicFixture.h"

namespace pawmend::testing {
namespace {

struct FadeCase {
    float startCutoff;
    int hitsToVanish;
};

class BloodFadeTest : public ClinicFixture, public ::testing::WithParamInterface<FadeCase> {};

// 32-bit sums of 0.03: from 0 the cutoff first reaches 1 on hit 34 (1.02), from 0.5 on hit 17.
TEST_P(BloodFadeTest, VanishesOnTheHitThatTakesTheCutoffToOne) {
    const FadeCase& c = GetParam();
    build(0, c.startCutoff);
    frames(1);
    auto* patch = bloodPatches[0]->getComponent<BloodArea>();
    auto* renderer = bloodPatches[0]->getComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(patch->val, c.startCutoff);
    for (int hit = 1; hit < c.hitsToVanish; ++hit) patch->DecreaseBloodLevel();
    EXPECT_TRUE(bloodPatches[0]->activeSelf());
    EXPECT_LT(patch->val, 1.0f);
    EXPECT_EQ(manager->bloodCounter, 2);
    patch->DecreaseBloodLevel();
    EXPECT_FALSE(bloodPatches[0]->activeSelf());
    EXPECT_GE(patch->val, 1.0f);
    EXPECT_EQ(manager->bloodCounter, 1);
    // The patch's own material fades; the shared one keeps its value.
    EXPECT_EQ(renderer->material()->floatProperty(engine::kCutoffProperty), patch->val);
    EXPECT_EQ(renderer->sharedMaterial()->floatProperty(engine::kCutoffProperty), c.startCutoff);
}

INSTANTIATE_TEST_SUITE_P(Cutoffs, BloodFadeTest, ::testing::Values(FadeCase{0.0f, 34}, FadeCase{0.5f, 17}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) {
                             return param.param.startCutoff == 0.0f ? "fromZero" : "fromHalf";
                         });

using TreatmentTargetTest = ClinicFixture;

TEST_F(TreatmentTargetTest, EachTargetLowersItsCounterChecksThenHides) {
    build(0);
    frames(1);
    EXPECT_EQ(scarMarkers[0]->layer(), kScarMarkerLayer);
    scarMarkers[0]->getComponent<ScarDetector>()->IncreaseCount();
    EXPECT_EQ(manager->shaverCounter, 1);
    EXPECT_FALSE(scarMarkers[0]->activeSelf());
    // The check may switch the stage before the last marker hides.
    scarMarkers[1]->getComponent<ScarDetector>()->IncreaseCount();
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
    EXPECT_FALSE(scarMarkers[1]->activeSelf());

    marks->transform().child(0)->object().getComponent<DecalDetector>()->DecalNumberDecreased();
    EXPECT_EQ(manager->decalCounter, -1);  // a scar level counts no marks; the check runs at or below zero
    EXPECT_TRUE(manager->hasPendingCall("OpenNextLevelCanvas"));
}

TEST_F(TreatmentTargetTest, WithoutADirectorTargetsLogAndStillHide) {
    engine::SceneObject& marker = object("Lonely");
    marker.addComponent<ScarDetector>()->IncreaseCount();
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(logged("no Manager"));
}

}  // namespace
}  // namespace pawmend::testing
