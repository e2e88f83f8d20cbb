// The level director: the level rotation by saved level, the labels, the rope hand-off, the
// counters and their checks, the developer key V and the checks of a scene file's dog lists.
#include "shell/Manager.h"

#include <filesystem>
#include <fstream>

#include "clinic/ClinicFixture.h"
#include "platform/scene/SceneManager.h"
#include "support/CaseName.h"
#include "support/TemporaryDirectory.h"

namespace pawmend::testing {
namespace {

// What a saved level should lead to. Levels count from 0 and labels from 1, so saved level 2 shows
// "3" and "4".
struct LevelCase {
    int savedLevel;
    GameStates kind;
    STT stage;
    bool scarDogShown;
    const char* currentText;
    const char* nextText;
};

class ManagerLevelTest : public ClinicFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ManagerLevelTest, SavedLevelPicksKindStageDogAndLabels) {
    const LevelCase& c = GetParam();
    // The level is given to the fixture before the first frame, because the director picks kind,
    // stage and dog in that frame.
    build(c.savedLevel);
    frames(1);

    EXPECT_EQ(Manager::gameState, c.kind);
    EXPECT_EQ(MoveObjectOnGround::state, c.stage);
    // One dog is shown and the other hidden, and the controller must point at the shown one.
    EXPECT_EQ(scarDog->activeSelf(), c.scarDogShown);
    EXPECT_EQ(decalDog->activeSelf(), !c.scarDogShown);
    EXPECT_EQ(controller->currentCharacter.get(), c.scarDogShown ? scarDog : decalDog);
    EXPECT_EQ(manager->controller.get(), controller);
    EXPECT_EQ(currentLabel->text(), c.currentText);
    EXPECT_EQ(nextLabel->text(), c.nextText);
    // The scar rig is counted for every kind.
    EXPECT_EQ(manager->shaverCounter, 2);
    EXPECT_EQ(manager->bloodCounter, 2);
    EXPECT_EQ(manager->spikeCounter, 2);
    EXPECT_TRUE(manager->startCheck);
    // The two kinds differ in which head is active and in the mark count. Marks are counted on a
    // decal level only, so a scar level leaves that counter at 0.
    if (c.scarDogShown) {
        EXPECT_TRUE(head1->activeSelf());
        EXPECT_FALSE(head2->activeSelf());
        EXPECT_TRUE(sadParticle->activeSelf());
        EXPECT_TRUE(controller->animController->getBool("isInjured"));
        EXPECT_EQ(manager->decalCounter, 0);
    } else {
        EXPECT_FALSE(head1->activeSelf());
        EXPECT_TRUE(head2->activeSelf());
        EXPECT_EQ(manager->decalRig.get(), marks);
        EXPECT_EQ(manager->decalCounter, 2);
    }
    // Only a rope level hands over to another scene. These kinds are played in the scene already
    // open.
    EXPECT_FALSE(app.scenes().loadPending());
}

// A negative saved level (a hand-edited store) reads as level 0: a scar level in the razor stage,
// never a kind prepared with the stage an earlier level left (which no stroke could finish).
INSTANTIATE_TEST_SUITE_P(SavedLevels, ManagerLevelTest,
                         ::testing::Values(LevelCase{0, GameStates::scar, STT::razor, true, "1", "2"},
                                           LevelCase{2, GameStates::decal, STT::cotton, false, "3", "4"},
                                           LevelCase{3, GameStates::scar, STT::razor, true, "4", "5"},
                                           LevelCase{5, GameStates::decal, STT::cotton, false, "6", "7"},
                                           LevelCase{-1, GameStates::scar, STT::razor, true, "1", "2"},
                                           LevelCase{-5, GameStates::scar, STT::razor, true, "1", "2"},
                                           LevelCase{PrefManager::kLastLevel, GameStates::decal, STT::cotton, false,
                                                     "2147483646", "2147483647"}),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "level -1" can't be used as it is.
                             return caseName("level " + std::to_string(param.param.savedLevel));
                         });

using ManagerTest = ClinicFixture;

// The scene is chosen by its position in the build list, so index 1 is the second entry,
// rescue.json. The scene files hold just enough to tell which one is open.
TEST_F(ManagerTest, RopeLevelLoadsSceneOne) {
    const TemporaryDirectory temporary;
    const std::filesystem::path& folder = temporary.path();
    std::ofstream(folder / "build.json") << R"({"scenes": ["clinic.json", "rescue.json"]})";
    std::ofstream(folder / "clinic.json") << R"({"name": "clinic", "objects": []})";
    std::ofstream(folder / "rescue.json") << R"({"name": "rescue", "objects": [{"name": "Turtle"}]})";
    ASSERT_TRUE(app.scenes().openBuildList((folder / "build.json").string()));

    // Saved level 1 is the rope level. The build list must be open by now, since the load is asked
    // for in the first frame.
    build(1);
    frames(1);
    EXPECT_EQ(Manager::gameState, GameStates::rope);
    EXPECT_EQ(app.scenes().currentBuildIndex(), 1);
    // Turtle exists only in the loaded file and Director only in the built scene, so the two
    // checks show that the old scene was replaced. The kind is a static field and outlives it.
    EXPECT_NE(app.findObject("Turtle"), nullptr);
    EXPECT_EQ(app.findObject("Director"), nullptr);
}

// No build list is opened here, so index 1 leads nowhere. The kind is still set to rope and
// neither dog is shown, and further frames don't change that.
TEST_F(ManagerTest, RopeLevelWithoutSceneOneLogsAndStays) {
    build(1);
    frames(3);
    EXPECT_EQ(Manager::gameState, GameStates::rope);
    EXPECT_TRUE(logged("build index 1"));
    EXPECT_NE(app.findObject("Director"), nullptr);
    EXPECT_FALSE(scarDog->activeSelf());
    EXPECT_FALSE(decalDog->activeSelf());
}

// The counters are written directly, so the checks are tested without any strokes. A count of 1
// keeps the razor stage, and 0 moves on to cotton and switches the cotton object on.
TEST_F(ManagerTest, ChecksHandOverAtZeroAndAgainBelowIt) {
    build(0);
    frames(1);
    manager->shaverCounter = 1;
    manager->CheckRazorCount();
    EXPECT_EQ(MoveObjectOnGround::state, STT::razor);
    manager->shaverCounter = 0;
    manager->CheckRazorCount();
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
    EXPECT_TRUE(cotton->activeSelf());

    manager->bloodCounter = 0;
    manager->CheckCottonCount();
    EXPECT_EQ(MoveObjectOnGround::state, STT::spike);
    // At or below zero every check hands over again.
    manager->shaverCounter = -1;
    // The stage was already spike, so this moves back to cotton: the check looks at its counter
    // and not at the current stage.
    manager->CheckRazorCount();
    EXPECT_EQ(MoveObjectOnGround::state, STT::cotton);
}

// Kinds repeat every three levels: 0 is scar, 1 rope, 2 decal. Going from 5 to 6 therefore turns a
// decal level into a scar level, and the dogs must swap without a scene load.
TEST_F(ManagerTest, IncreaseLevelPreparesTheNextLevelInPlace) {
    build(5);
    frames(1);
    ASSERT_EQ(Manager::gameState, GameStates::decal);
    app.input().pushKey(engine::Key::V, true);
    frames(1);

    EXPECT_EQ(PrefManager::GetCurrentLevel(), 6);
    EXPECT_EQ(Manager::gameState, GameStates::scar);
    EXPECT_EQ(MoveObjectOnGround::state, STT::razor);
    EXPECT_FALSE(decalDog->activeSelf());
    EXPECT_TRUE(scarDog->activeSelf());
    EXPECT_EQ(controller->currentCharacter.get(), scarDog);
    // The labels are written only when the scene starts.
    EXPECT_EQ(currentLabel->text(), "6");
    // These are still the numbers of saved level 5, though the saved level is now 6.
    EXPECT_EQ(nextLabel->text(), "7");
}

// One level further, the next label would need 2147483648, which doesn't fit in an int. The key
// press therefore leaves the saved level, the kind and the dog as they were.
TEST_F(ManagerTest, IncreaseLevelAtTheLastLevelStaysOnIt) {
    build(PrefManager::kLastLevel);
    frames(1);
    app.input().pushKey(engine::Key::V, true);
    frames(1);
    EXPECT_EQ(PrefManager::GetCurrentLevel(), PrefManager::kLastLevel);
    EXPECT_EQ(Manager::gameState, GameStates::decal);
    EXPECT_TRUE(decalDog->activeSelf());
}

TEST_F(ManagerTest, UncountedTargetsAndInactiveMarksStillCount) {
    build(2);
    // The extra mark is added before the first frame, when the marks are counted, and is given no
    // DecalDetector.
    engine::SceneObject& extra = object("Mark2", marks, {0, 1, -0.4f}, kDecalLayer);
    extra.setActive(false);
    frames(1);
    // The inactive mark is counted but can never be rubbed.
    EXPECT_EQ(manager->decalCounter, 3);
    for (engine::Transform* mark : marks->transform().children()) {
        // The two marks from the fixture have a detector and lower the counter once each, while
        // Mark2 has none and is passed over. That takes 3 down to 1.
        if (auto* detector = mark->object().getComponent<DecalDetector>()) detector->DecalNumberDecreased();
    }
    EXPECT_EQ(manager->decalCounter, 1);
    EXPECT_FALSE(finishPanel->activeSelf());
    // The wait rules out a finish panel that would open only after a delay.
    runFor(3.0);
    EXPECT_FALSE(finishPanel->activeSelf());
}

TEST_F(ManagerTest, EmptyDogListsInCodeLogAndDoNothing) {
    build(0);
    // The list is emptied after the build but before the first frame, which is when the director
    // reads it.
    manager->scarDogList.clear();
    frames(1);
    EXPECT_TRUE(logged("scarDogList is empty"));
    EXPECT_FALSE(sadParticle->activeSelf());
    EXPECT_EQ(controller->currentCharacter.get(), nullptr);

    // The parent has to be stored before the marks are detached, because afterwards it can't be
    // reached through them.
    manager->decalDogList = {marks->parentObject()};
    marks->transform().setParent(nullptr);  // the decal dog now has only its body
    store->setInt(PrefManager::currentLevel, 2);
    // The start has already run, so the level is prepared again by a direct call. It reads the new
    // saved level 2, a decal level, and looks for the marks at child index 1, which is gone, so
    // nothing is counted.
    manager->GetLoop();
    EXPECT_TRUE(logged("has no child at index 1"));
    EXPECT_EQ(manager->decalCounter, 0);
}

}  // namespace
}  // namespace pawmend::testing
