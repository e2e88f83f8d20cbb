/*
 * Checks the rope scene's director from its start to the return to the clinic. In its first frame
 * the director draws an animal, and from then on it polls that animal's rope list, first after 0.2
 * s and then every 0.3 s. A poll drops ropes whose Kesilebilir is false, and an empty list counts
 * as won: it is logged, and the finish panel opens 2 s later. The tests read the outcome from the
 * captured log, the lists and the panel. The buttons are tested apart from this, against a small
 * build list of scenes.
 */
#include "platform/time/Time.h"
#include "rescue/GamemanaVok.h"

#include <fstream>
#include <optional>

#include "platform/scene/SceneManager.h"
#include "rescue/RescueFixture.h"
#include "shell/CanvasTovik.h"
#include "shell/PrefManager.h"
#include "support/TemporaryDirectory.h"

namespace pawmend::testing {
namespace {

// The rope scene's director with both animals, the scissors and the level canvas's finish panel.
class GamemanaVokTest : public RescueTest {
protected:
    // Seeds the random generator so that the director draws the wanted animal, 0 for the turtle
    // and 1 for the dolphin. The draw happens in the first frame, so this must run before it. The
    // scissors and the panel start hidden, which lets the tests see them being shown.
    void build(int animal) {
        app.random().setSeed(seedChoosing(animal));
        engine::SceneObject& animals = app.createObject("Animals");
        turtle = &app.createObject("Turtle", &animals);
        dolphin = &app.createObject("Dolphin", &animals);
        scissors = &app.createObject("Makas");
        scissors->setActive(false);
        engine::SceneObject& canvas = app.createObject("Canvas");
        panel = &app.createObject("FinishPanel", &canvas);
        panel->setActive(false);
        canvas.addComponent<CanvasTovik>()->finishLevelCanvas = panel;
        director = app.createObject("Director").addComponent<GamemanaVok>();
        director->Animals = &animals;
        director->Makas = &scissors->transform();
    }

    // Meaningful only after the first frame, because LevelValue is drawn there.
    RopeList& chosenRopes() { return director->LevelValue == 0 ? director->TurtleRopes : director->DolphinRopes; }
    RopeList& otherRopes() { return director->LevelValue == 0 ? director->DolphinRopes : director->TurtleRopes; }

    // Info lines that read exactly "LevelGeçtin".
    int wins() const {
        int lines = 0;
        for (const auto& entry : logs.entries)
            lines += entry.level == engine::LogLevel::Info && entry.message == "LevelGeçtin";
        return lines;
    }

    // Runs frames until the finish panel is open (at most `limit` seconds); the game time then.
    std::optional<double> timeWhenPanelOpens(double limit) {
        // The limit is compared with the game clock itself, so a caller that measures from a later
        // moment adds that moment, as in cut + 4.0.
        while (app.time().time() < limit) {
            frames(1);
            if (panel->activeSelf()) return app.time().time();
        }
        return std::nullopt;
    }

    engine::SceneObject* turtle = nullptr;
    engine::SceneObject* dolphin = nullptr;
    engine::SceneObject* scissors = nullptr;
    engine::SceneObject* panel = nullptr;
    GamemanaVok* director = nullptr;
};

TEST_F(GamemanaVokTest, StartShowsTheDrawnAnimalAndTheScissorsAndSetsTheStrongGravity) {
    for (int animal : {0, 1}) {
        SCOPED_TRACE(animal);
        app.destroySceneObjectsNow();
        build(animal);
        // Checked before any frame has run: the shared pointer must be set by creation, not by the
        // start sequence.
        EXPECT_EQ(GamemanaVok::manager.get(), director) << "set when created";
        frames(1);
        EXPECT_EQ(director->LevelValue, animal);
        EXPECT_EQ(turtle->activeSelf(), animal == 0);
        EXPECT_EQ(dolphin->activeSelf(), animal == 1);
        EXPECT_TRUE(scissors->activeSelf());
        // Eight times the usual 9.81, downwards.
        EXPECT_EQ(world().gravity(), engine::vec3(0.0f, -78.48f, 0.0f));
    }
}

TEST_F(GamemanaVokTest, AnEmptyListWinsAtTheFirstPollAndOpensThePanelAbout2Point2SecondsAfterTheStart) {
    build(1);
    frames(1);  // the start sequence
    const double started = app.time().time();
    // Stops one frame short of the first poll, so that the next frame alone accounts for the win.
    runFor(0.2 - kFrame);
    EXPECT_EQ(wins(), 0);
    frames(1);
    EXPECT_EQ(wins(), 1) << "the first poll, 0.2 s after the start";

    const std::optional<double> opened = timeWhenPanelOpens(5.0);
    ASSERT_TRUE(opened);
    // 0.2 s until the first poll plus the 2 s before the panel opens.
    EXPECT_NEAR(*opened - started, 2.2, kFrame);

    // Won: every poll says so again, 0.3 s apart, and the panel stays open.
    const int winsBefore = wins();
    // Ten polls fit into 3.0 s at 0.3 s apart, and each must log one more win.
    runFor(3.0);
    EXPECT_EQ(wins() - winsBefore, 10);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

// A cut is noticed at the next poll, up to 0.3 s later, and the panel follows 2 s after that. This
// gives the bounds of more than 2 and at most 2.3 s.
TEST_F(GamemanaVokTest, ThePanelOpensMoreThan2AndAtMost2Point3SecondsAfterTheLastRopeIsCut) {
    // At 60 frames a second the polls fall about 12, 30, 48 and 66 frames after the start. Frame
    // 30 is therefore at a poll, 47 just before one and 64 two frames before one.
    for (int cutFrame : {30, 47, 64}) {  // against the polls' 0.3 s phase
        SCOPED_TRACE(cutFrame);
        app.destroySceneObjectsNow();
        build(0);
        frames(1);
        RopeMaterial& first = rope("First");
        RopeMaterial& second = rope("Second");
        RopeMaterial& third = rope("Third");
        // The list is filled before the first poll, which would otherwise find it empty and win at
        // once.
        chosenRopes() = {&first, &second, &third};
        frames(cutFrame);
        first.Kesilebilir = false;
        second.Kesilebilir = false;  // two in one frame: both leave at the next poll
        // Spans two polls and leaves the third cut at the same phase as the first two.
        runFor(0.6);
        EXPECT_EQ(chosenRopes().size(), 1u);
        EXPECT_EQ(chosenRopes()[0].get(), &third);
        third.Kesilebilir = false;
        const double cut = app.time().time();
        const std::optional<double> opened = timeWhenPanelOpens(cut + 4.0);
        ASSERT_TRUE(opened);
        EXPECT_GT(*opened - cut, 2.0);
        // The small addition allows for rounding in the summed frame times.
        EXPECT_LE(*opened - cut, 2.3 + 1e-9);
        EXPECT_TRUE(chosenRopes().empty());
    }
}

TEST_F(GamemanaVokTest, TheOtherAnimalsRopesAreNeverExaminedAndNeverWin) {
    for (int animal : {0, 1}) {
        SCOPED_TRACE(animal);
        app.destroySceneObjectsNow();
        // wins() counts over the whole captured log, so lines from the previous case must not
        // remain.
        logs.clear();
        build(animal);
        frames(1);
        RopeMaterial& binding = rope("Binding");
        RopeMaterial& elsewhere = rope("Elsewhere");
        chosenRopes() = {&binding};
        otherRopes() = {&elsewhere};
        elsewhere.Kesilebilir = false;
        // Well beyond the 2.3 s that a win would need to open the panel.
        runFor(4.0);
        EXPECT_EQ(wins(), 0);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(otherRopes().size(), 1u) << "a cut rope on the other list stays there";
        EXPECT_EQ(chosenRopes().size(), 1u);
    }
}

TEST_F(GamemanaVokTest, GoNextLevelAdvancesOnePerPressAndRestartKeepsTheLevelBothLoadingTheClinic) {
    TemporaryDirectory dir;
    std::ofstream(dir.path() / "clinic.json") << R"({"name": "clinic", "objects": []})";
    std::ofstream(dir.path() / "rope.json") << R"({"name": "rope", "objects": []})";
    std::ofstream(dir.path() / "build.json") << R"({"scenes": ["clinic.json", "rope.json"]})";
    // The order of the build list gives the indices used below: clinic is 0 and rope is 1.
    ASSERT_TRUE(app.scenes().openBuildList((dir.path() / "build.json").string()));

    struct Case {
        const char* press;
        void (GamemanaVok::*operation)();
        int presses;
        int levelAfter;
    };
    const Case cases[] = {
        {"GoNextLevel once", &GamemanaVok::GoNextLevel, 1, 8},
        {"GoNextLevel twice", &GamemanaVok::GoNextLevel, 2, 9},
        {"restart", &GamemanaVok::restart, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ASSERT_TRUE(app.scenes().loadNow(1));
        PrefManager::SetCurrentLevel(7);
        auto* inRopeScene = app.createObject("Director").addComponent<GamemanaVok>();
        // The presses follow each other without a frame between them. The level must change at
        // once with each one, from 7 to 9 after two, while the scene is checked only after a
        // frame.
        for (int i = 0; i < c.presses; ++i) (inRopeScene->*c.operation)();
        EXPECT_EQ(PrefManager::GetCurrentLevel(), c.levelAfter);
        frames(1);
        EXPECT_EQ(app.scenes().currentBuildIndex(), 0);
        // Read again in the clinic, since loading the scene must not alter the stored level.
        EXPECT_EQ(PrefManager::GetCurrentLevel(), c.levelAfter);
    }
}

}  // namespace
}  // namespace pawmend::testing
