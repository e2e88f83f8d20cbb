// The real clinic scene (scenes/clinic.json from the build list), played through pointer input
// alone: strokes are aimed by projecting the targets' world positions onto the screen.
#include <cmath>

#include "ClinicSceneFixture.h"
#include "shell/BuildIndices.h"
#include "shell/ProgressBar.h"
#include "shell/UiManager.h"

namespace {

using engine::vec2;
using engine::vec3;
using pawmend::testing::ClinicSceneFixture;

class ClinicScene : public ClinicSceneFixture {};

// ---- loading

struct LevelCase {
    int savedLevel;
    GameStates kind;
    const char* dogList;  // "scar" or "decal"
    const char* currentLabel;
    const char* nextLabel;
};

class ClinicSceneLevels : public ClinicSceneFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ClinicSceneLevels, LoadsWithoutProblemsAndPreparesTheLevel) {
    const LevelCase& level = GetParam();
    start(level.savedLevel);
    runFor(2.0);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u) << logText();
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 0u) << logText();
    EXPECT_EQ(Manager::gameState, level.kind);
    EXPECT_EQ(app.screen().width(), 540);
    EXPECT_EQ(app.screen().height(), 960);

    // Exactly one dog is shown, from the level kind's list.
    const bool scar = std::string(level.dogList) == "scar";
    int shown = 0;
    for (const char* path : kAllDogs) shown += object(path).activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    engine::SceneObject* dog = controller().currentCharacter.get();
    ASSERT_NE(dog, nullptr);
    EXPECT_TRUE(dog->activeSelf());
    EXPECT_EQ(dog->name().find(scar ? "ScarDog" : "DecalDog"), 0u) << dog->name();
    EXPECT_EQ(text("Canvas/LevelBar/CurrentLevel"), level.currentLabel);
    EXPECT_EQ(text("Canvas/LevelBar/NextLevel"), level.nextLabel);
    EXPECT_FALSE(object("Canvas/FinishPanel").activeSelf());

    // Two seconds in, the camera has reached the level's first view.
    EXPECT_TRUE(cameraAt(scar ? "camPosScar" : "camPosDecal")) << cameraReport(scar ? "camPosScar" : "camPosDecal");
    if (scar) {
        EXPECT_EQ(MoveObjectOnGround::state, STT::razor);
        EXPECT_EQ(manager().shaverCounter, 8);
        EXPECT_EQ(manager().bloodCounter, 3);
        EXPECT_EQ(manager().spikeCounter, 2);
        EXPECT_TRUE(object("Machine/Shaver1").activeSelf());
        EXPECT_FALSE(object("Machine/Shaver2").activeSelf());
        EXPECT_TRUE(object("Blur1").activeSelf());
        EXPECT_TRUE(object("Blur2").activeSelf());
        EXPECT_TRUE(animatorOf(*dog).getBool("isInjured"));
    } else {
        EXPECT_EQ(manager().decalCounter, 5);
        EXPECT_FALSE(object("Machine/Shaver1").activeSelf());
        EXPECT_TRUE(object("Machine/Shaver2").activeSelf());
    }
    EXPECT_TRUE(object("Machine").activeSelf());
    EXPECT_FALSE(object("Cotton").activeSelf());
    EXPECT_FALSE(object("Gauze").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, ClinicSceneLevels,
                         ::testing::Values(LevelCase{0, GameStates::scar, "scar", "1", "2"},
                                           LevelCase{2, GameStates::decal, "decal", "3", "4"},
                                           LevelCase{3, GameStates::scar, "scar", "4", "5"},
                                           LevelCase{5, GameStates::decal, "decal", "6", "7"}),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                             return "level" + std::to_string(param.param.savedLevel);
                         });

// Every target sits in view of the anchor its stage is played from, and a ray from there
// through its screen point on its own mask meets that very target.
TEST_F(ClinicScene, EveryTargetIsInViewAndReachableFromItsStagesAnchor) {
    start(0);
    frames(1);
    for (int i = 1; i <= 8; ++i)
        expectReachable("ScarRig/Scar" + std::to_string(i), "camPosScar", controller().scarDetector);
    for (int i = 1; i <= 3; ++i)
        expectReachable("ScarRig/Blood" + std::to_string(i), "camPosCotton", controller().cottonMask);
    for (const char* spike : {"ScarRig/Spike1", "ScarRig/Spike2"}) {
        setColliderEnabled(spike, true);
        expectReachable(spike, "camPosSpike", controller().layerMask2);
        setColliderEnabled(spike, false);
    }
    for (const char* dog : {"Dogs/DecalDogWhite", "Dogs/DecalDogGrey"}) {
        object(dog).setActive(true);
        for (int i = 1; i <= 5; ++i)
            expectReachable(std::string(dog) + "/Marks/Mark" + std::to_string(i), "camPosDecal",
                            controller().decalMask);
        object(dog).setActive(false);
    }
}

// ---- a scar level from the first stroke to the finish panel

TEST_F(ClinicScene, ScarLevelPlaysThroughEveryStageToTheFinishPanel) {
    start(0);
    runFor(2.1);  // the camera's move to the scar view: 1 s wait, 0.8 s position, 1 s rotation
    ASSERT_TRUE(cameraAt("camPosScar")) << cameraReport("camPosScar");
    // The hint says what the stage wants; the level bar fills with the targets done (8 tufts,
    // 3 patches, 2 spikes).
    ProgressBar& bar = *object("Canvas/LevelBar").getComponent<ProgressBar>();
    auto expectHint = [&](const std::string& hint, float progress) {
        EXPECT_EQ(text("Canvas/Hint/Text"), hint);
        EXPECT_EQ(object("Canvas/Hint").getComponent<engine::UiElement>()->visible, !hint.empty()) << hint;
        EXPECT_NEAR(bar.progress(), progress, 1e-5f) << hint;
    };
    expectHint("Shave the fur off the wound", 0.0f);

    // Razor: one stroke across each tuft; the machine follows the body and sprays.
    for (int i = 1; i <= 8; ++i) {
        const std::string tuft = "ScarRig/Scar" + std::to_string(i);
        if (!object(tuft).activeSelf()) continue;  // shaved by an earlier stroke
        ASSERT_EQ(MoveObjectOnGround::state, STT::razor) << tuft;
        strokeAcross(object(tuft).transform().position(), 50.0f, /*releaseAtEnd=*/false);
        EXPECT_FALSE(object(tuft).activeSelf()) << tuft;
        if (MoveObjectOnGround::state == STT::razor) {
            EXPECT_GT(particle().emissionRateMultiplier, 0.0f);
            // The machine has come to the dog's flank.
            const vec3 machine = object("Machine").transform().position();
            EXPECT_LT(glm::distance(machine, object(tuft).transform().position()), 0.35f) << tuft;
        }
        release();
        EXPECT_EQ(particle().emissionRateMultiplier, 0.0f);
    }
    EXPECT_EQ(manager().shaverCounter, 0);
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
    EXPECT_TRUE(object("Cotton").activeSelf());
    EXPECT_FALSE(object("Machine").activeSelf());
    expectHint("Wipe away the blood", 8.0f / 13.0f);
    EXPECT_TRUE(app.tweens().isTweening(object("Canvas/Hint").transform())) << "a new stage's hint pops in";
    runFor(0.55);
    EXPECT_NEAR(object("Canvas/Hint").transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(bar.shown(), bar.progress()) << "the bar has caught up";
    EXPECT_TRUE(cameraAt("camPosCotton")) << cameraReport("camPosCotton");

    // Cotton: strokes over each patch until it has faded away; the cotton reddens.
    const engine::Color cottonBefore = ownColour("Cotton/Pad");
    for (int i = 1; i <= 3; ++i) {
        const std::string patch = "ScarRig/Blood" + std::to_string(i);
        const vec3 where = object(patch).transform().position();
        for (int pass = 0; pass < 8 && object(patch).activeSelf(); ++pass) strokeAcross(where, 30.0f);
        EXPECT_FALSE(object(patch).activeSelf()) << patch;
        if (i < 3) {
            EXPECT_LT(glm::distance(object("Cotton").transform().position(), where), 0.2f) << patch;
        }
    }
    EXPECT_GT(ownColour("Cotton/Pad").r, cottonBefore.r);
    EXPECT_EQ(manager().bloodCounter, 0);
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
    EXPECT_FALSE(object("Cotton").activeSelf());
    expectHint("Pull each thorn out sideways", 11.0f / 13.0f);
    runFor(0.55);
    EXPECT_TRUE(cameraAt("camPosSpike")) << cameraReport("camPosSpike");

    // Spikes: sideways pulls over the one that glows, first id 0, then id 1.
    EXPECT_TRUE(renderer("ScarRig/Spike1").enabled());
    EXPECT_FALSE(renderer("ScarRig/Spike2").enabled());
    engine::SceneObject* firstThorn = &object("ScarRig/Spike1/Spike");
    pullSpike("ScarRig/Spike1");
    EXPECT_FALSE(object("ScarRig/Spike1").activeSelf());
    EXPECT_TRUE(renderer("ScarRig/Spike2").enabled());
    EXPECT_EQ(manager().spikeCounter, 1);
    // The pulled thorn is free of the hidden spike object.
    EXPECT_TRUE(firstThorn->activeSelf());
    const float thornPulledAt = firstThorn->transform().position().y;
    pullSpike("ScarRig/Spike2");
    EXPECT_FALSE(object("ScarRig/Spike2").activeSelf());
    EXPECT_EQ(manager().spikeCounter, 0);
    expectHint("Well done! Bandaging the wound", 1.0f);

    // The camera returns to the scar view in 0.8 s; on arrival the gauze is shown.
    int framesToGauze = 0;
    while (!object("Gauze").activeSelf() && framesToGauze < 120) {
        frames(1);
        ++framesToGauze;
    }
    ASSERT_TRUE(object("Gauze").activeSelf());
    // The first thorn has fallen away from the dog (the wound's ray-only surfaces do not hold it) and
    // lies on the floor, not through it.
    const float thornNow = firstThorn->transform().position().y;
    EXPECT_LT(thornNow, thornPulledAt - 0.1f);
    EXPECT_GT(thornNow, 0.0f);
    EXPECT_NEAR(framesToGauze * kFrame, 0.8, 0.05);
    EXPECT_TRUE(cameraAt("camPosScar")) << cameraReport("camPosScar");

    // The gauze timeline, from the frame it is shown.
    engine::SkinnedMeshRenderer& band1 = renderer("Gauze/Band1");
    engine::SkinnedMeshRenderer& band2 = renderer("Gauze/Band2");
    int elapsed = 0;  // frames since the gauze was shown
    auto until = [&](double seconds) {
        for (const int end = static_cast<int>(std::lround(seconds * 60.0)); elapsed < end; ++elapsed) frames(1);
    };
    EXPECT_EQ(band1.blendShapeWeight(0), 100.0f);
    until(0.45);
    EXPECT_EQ(band1.blendShapeWeight(0), 100.0f);  // still sliding in
    until(0.55);
    EXPECT_LT(band1.blendShapeWeight(0), 100.0f);  // 0.5 s: the first band wraps
    EXPECT_EQ(band2.blendShapeWeight(0), 100.0f);
    until(1.45);
    EXPECT_GT(band1.blendShapeWeight(0), 0.0f);
    EXPECT_EQ(band2.blendShapeWeight(0), 100.0f);
    until(1.55);
    EXPECT_EQ(band1.blendShapeWeight(0), 0.0f);
    EXPECT_LT(band2.blendShapeWeight(0), 100.0f);  // 1.5 s: the second band wraps
    until(2.45);
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
    EXPECT_FALSE(object("HappyParticle").activeSelf());
    until(2.55);
    // 2.5 s: the level ends; the dog is healed and the camera pulls back to the overview.
    EXPECT_EQ(band2.blendShapeWeight(0), 0.0f);
    EXPECT_EQ(MoveObjectOnGround::state, STT::empty);
    EXPECT_TRUE(object("HappyParticle").activeSelf());
    engine::Animator& animator = animatorOf(*controller().currentCharacter);
    EXPECT_FALSE(animator.getBool("isInjured"));
    EXPECT_TRUE(animator.getBool("isHealed"));
    until(3.35);
    EXPECT_TRUE(cameraAt("camPosStart")) << cameraReport("camPosStart");
    until(4.95);
    EXPECT_FALSE(object("Canvas/FinishPanel").activeSelf());
    until(5.05);
    EXPECT_TRUE(object("Canvas/FinishPanel").activeSelf());  // 5.0 s
    frames(1);
    expectHint("", 1.0f);
    // The thorn pulled out first has dropped (to the table or the floor, not through it).
    EXPECT_LT(firstThorn->transform().position().y, 1.0f);
    EXPECT_GT(firstThorn->transform().position().y, 0.0f);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u) << logText();
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 0u) << logText();

    // NEXT stores level 1 and reloads the clinic, whose director sends a rope level to scene 1.
    tap(object("Canvas/FinishPanel/Card/NextButton").transform().position());
    frames(2);
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 1);
    EXPECT_EQ(Manager::gameState, GameStates::rope);
    EXPECT_EQ(app.scenes().currentBuildIndex(), kRescueBuildIndex);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u) << logText();
}

// ---- a decal level, then the finish button

TEST_F(ClinicScene, DecalLevelEndsAfterTheLastMarkAndItsButtonStartsTheNextLevel) {
    start(2);
    runFor(0.9);
    ASSERT_TRUE(cameraAt("camPosDecal")) << cameraReport("camPosDecal");
    engine::SceneObject* dog = controller().currentCharacter.get();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(text("Canvas/Hint/Text"), "Rub off the marks");
    ProgressBar& bar = *object("Canvas/LevelBar").getComponent<ProgressBar>();
    const std::string marks = dog->path() + "/Marks/Mark";
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(bar.progress(), 1.0f - manager().decalCounter / 5.0f, 1e-5f);
        const std::string mark = marks + std::to_string(i);
        if (!object(mark).activeSelf()) continue;  // rubbed off by an earlier stroke
        engine::SceneObject& target = object(mark);
        // The last stroke stops on the frame its mark goes, so the timeline below counts from there.
        const bool last = manager().decalCounter == 1;
        strokeAcross(target.transform().position(), 40.0f, /*releaseAtEnd=*/false,
                     [&] { return last && !target.activeSelf(); });
        EXPECT_FALSE(target.activeSelf()) << mark;
        if (manager().decalCounter > 0) {
            EXPECT_GT(particle().emissionRateMultiplier, 0.0f);
            EXPECT_LT(glm::distance(object("Machine").transform().position(), target.transform().position()), 0.35f);
        }
        release();
    }
    EXPECT_EQ(manager().decalCounter, 0);
    EXPECT_EQ(bar.progress(), 1.0f);
    EXPECT_EQ(text("Canvas/Hint/Text"), "") << "nothing left to rub";

    // From the frame the last mark went: the camera pulls back in 0.8 s, the panel opens at 1.5 s.
    int elapsed = 1;  // the release
    auto until = [&](double seconds) {
        for (const int end = static_cast<int>(std::lround(seconds * 60.0)); elapsed < end; ++elapsed) frames(1);
    };
    until(0.75);
    EXPECT_FALSE(cameraAt("camPosFinisDecal"));
    until(0.85);
    EXPECT_TRUE(cameraAt("camPosFinisDecal")) << cameraReport("camPosFinisDecal");
    until(1.45);
    EXPECT_FALSE(object("Canvas/FinishPanel").activeSelf());
    until(1.55);
    ASSERT_TRUE(object("Canvas/FinishPanel").activeSelf());

    // A tap on NEXT stores level 3 and reloads the clinic, which prepares a scar level.
    const engine::Ref<engine::SceneObject> oldDirector(object("Director"));
    tap(object("Canvas/FinishPanel/Card/NextButton").transform().position());
    frames(2);
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 3);
    EXPECT_EQ(oldDirector.get(), nullptr);  // the scene was loaded afresh
    EXPECT_EQ(app.scenes().currentBuildIndex(), 0);
    EXPECT_EQ(Manager::gameState, GameStates::scar);
    EXPECT_FALSE(object("Canvas/FinishPanel").activeSelf());
    EXPECT_EQ(text("Canvas/LevelBar/CurrentLevel"), "4");
    EXPECT_EQ(text("Canvas/LevelBar/NextLevel"), "5");
    ASSERT_NE(controller().currentCharacter.get(), nullptr);
    EXPECT_EQ(controller().currentCharacter->name().find("ScarDog"), 0u);
    EXPECT_EQ(manager().shaverCounter, 8);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u) << logText();
}

// A fast double tap on NEXT (two taps the front end delivers within one frame) moves on by one
// level, not two.
TEST_F(ClinicScene, ADoubleTapOnNextWithinOneFrameAdvancesOneLevel) {
    start(2);
    frames(1);
    UiManager::Instance()->FinishLevetCanvas();
    frames(1);
    const engine::vec3 next = object("Canvas/FinishPanel/Card/NextButton").transform().position();
    for (int tap = 0; tap < 2; ++tap) {
        app.input().pushPointer(engine::PointerAction::Down, {next.x, next.y});
        app.input().pushPointer(engine::PointerAction::Up, {next.x, next.y});
    }
    frames(2);
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 3);
    EXPECT_EQ(Manager::gameState, GameStates::scar);
    EXPECT_EQ(text("Canvas/LevelBar/CurrentLevel"), "4");
}

}  // namespace
