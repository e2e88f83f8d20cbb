// The real station scene played through pointer input alone: every treatment through the tool
// bar to done, the marks and the finish panel; the scene's own set-up (gravity, layers, tags).
#include "StationScenePlay.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiElement.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

class StationSceneTest : public TestApp {
protected:
    StationSceneTest() : play(app) {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }
    bool doneMark(int tool) { return app.findObject(markPath(tool))->activeSelf(); }
    static std::string markPath(int tool) {
        static const char* names[] = {"Syringe", "Sponge", "Shower", "Glass", "Needles"};
        return std::string("Canvas/ToolBar/") + names[tool] + "/Done";
    }
    StationScenePlay play;
};

TEST_F(StationSceneTest, TheSceneSetsItsGravityAndStartsWithTheSyringe) {
    engine::PhysicsWorld::of(app).setGravity({0, -78.48f, 0});  // as the rope scene leaves it
    ASSERT_TRUE(play.start());
    EXPECT_EQ(engine::PhysicsWorld::of(app).gravity(), engine::vec3(0, -9.81f, 0));
    EXPECT_EQ(play.hub()->stateMachine->CurrentState(), play.hub()->adjustSyringe.get());
    EXPECT_EQ(play.foam().size(), 12u);
    EXPECT_EQ(play.bugs().size(), 6u);
    EXPECT_EQ(play.needles().size(), 3u);
    for (Bugs* bug : play.bugs()) {
        EXPECT_EQ(bug->object().tag(), "Bugs");
        EXPECT_TRUE(bug->getComponent<engine::Rigidbody>()->isKinematic);
    }
    for (SoapFoam* spot : play.foam()) EXPECT_EQ(spot->object().tag(), "Foam");
    EXPECT_FALSE(app.findObject("Canvas/FinishPanel")->activeSelf());
    for (int tool = 0; tool < StationToolBar::ToolCount; ++tool) EXPECT_FALSE(doneMark(tool));
}

// Every treatment to done by touch: each is marked on its tool when it is done, and the finish
// panel opens after the last.
TEST_F(StationSceneTest, EveryTreatmentIsDoneByTouchAndTheFinishPanelOpens) {
    ASSERT_TRUE(play.start());
    ASSERT_TRUE(play.inject());
    EXPECT_TRUE(doneMark(StationToolBar::Syringe));
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "INJECTED"), 1u);

    ASSERT_TRUE(play.soap()) << play.progress()->summary();
    EXPECT_EQ(play.registry()->CurrentCountOfBubbles(), 12);
    EXPECT_FALSE(doneMark(StationToolBar::Sponge)) << "soaped is not washed";
    ASSERT_TRUE(play.rinse()) << play.progress()->summary();
    EXPECT_TRUE(doneMark(StationToolBar::Sponge));
    EXPECT_TRUE(doneMark(StationToolBar::Shower));
    EXPECT_EQ(play.registry()->CurrentCountOfBubbles(), 0);

    ASSERT_TRUE(play.hunt()) << play.progress()->summary();
    EXPECT_TRUE(doneMark(StationToolBar::Glass));
    ASSERT_FALSE(app.findObject("Canvas/FinishPanel")->activeSelf());

    ASSERT_TRUE(play.pullNeedles()) << play.progress()->summary();
    play.frames(2);
    EXPECT_TRUE(doneMark(StationToolBar::Needles));
    EXPECT_TRUE(app.findObject("Canvas/FinishPanel")->activeSelf());
    EXPECT_EQ(play.progress()->summary(), "syringe injected, foam 12/12 rinsed, bugs 6/6 off, needles 3/3 out");
}

// Mended: spots rinsed and then soaped again foam again where the player sees them, so rinsing
// every spot that shows finishes the wash. (Soaped again, a rinsed spot was counted with its foam
// switched off: the wash read 11/12 and could not end.)
TEST_F(StationSceneTest, SpotsSoapedAgainAfterTheirRinseCanBeRinsedAgain) {
    ASSERT_TRUE(play.start());
    ASSERT_TRUE(play.soap());
    const std::vector<SoapFoam*> spots = play.foam();
    play.tapTool(StationToolBar::Shower);
    play.frames(2);
    for (size_t i = 0; i < 6; ++i) {
        SoapFoam* spot = spots[i];
        play.dragOnto(
            spot->transform().position(), {0, 50}, [spot] { return !spot->isClicked; }, 60);
    }
    play.runFor(0.8);
    play.tapTool(StationToolBar::Sponge);
    play.runFor(0.4);
    SoapFoam* again = spots[2];
    ASSERT_TRUE(again->rinsed());
    play.dragOnto(
        again->transform().position(), {0, 50}, [again] { return again->isClicked; }, 60);
    ASSERT_TRUE(again->isClicked);
    EXPECT_TRUE(again->soapFoam->object().activeSelf()) << "a lit spot shows its foam";

    // Rinse what shows: the spots whose foam is on.
    play.tapTool(StationToolBar::Shower);
    play.frames(2);
    for (SoapFoam* spot : spots) {
        if (!spot->soapFoam->object().activeInHierarchy()) continue;
        play.dragOnto(
            spot->transform().position(), {0, 50}, [spot] { return !spot->isClicked; }, 60);
    }
    play.runFor(0.8);
    EXPECT_TRUE(play.treatments().washed) << play.progress()->summary();
    EXPECT_EQ(play.registry()->CurrentCountOfBubbles(), 0);
}

// Mended: every needle comes out the same way, whether the finger slides onto its head, its shaft
// or the bump at its foot (a hit on the shaft, the needle's child, pulled nothing, so only a
// needle whose head lay over its bump came out by its head).
TEST_F(StationSceneTest, EveryNeedleComesOutByASlideOntoAnyPartOfIt) {
    enum Part { head, shaft, bump };
    for (Part part : {head, shaft, bump}) {
        for (size_t n = 0; n < 3; ++n) {
            app.classes().resetClassFields();
            ASSERT_TRUE(play.start());
            play.tapTool(StationToolBar::Needles);
            play.runFor(2.2);
            Needle_Removal* needle = play.needles()[n];
            const engine::Transform& rod = *needle->transform().child(0);
            const engine::vec3 target = part == head    ? rod.position() + rod.up() * 0.1f
                                        : part == shaft ? rod.position()
                                                        : needle->transform().position();
            play.dragOnto(
                target, {-160, 0}, [needle] { return needle->removed; }, 50);
            EXPECT_TRUE(needle->removed) << "needle " << n << " by its "
                                         << (part == head    ? "head"
                                             : part == shaft ? "shaft"
                                                             : "bump");
        }
    }
}

// The tool bar lights the tool in use; tapping it again does not start its treatment over.
TEST_F(StationSceneTest, TheToolBarShowsTheActiveToolAndKeepsItOnASecondTap) {
    ASSERT_TRUE(play.start());
    auto* bar = app.findObject("Canvas/ToolBar")->getComponent<StationToolBar>();
    EXPECT_EQ(bar->activeTool(), StationToolBar::Syringe);
    play.tapTool(StationToolBar::Needles);
    EXPECT_EQ(bar->activeTool(), StationToolBar::Needles);
    EXPECT_EQ(bar->buttons[StationToolBar::Needles]->colour, bar->activeColour);
    EXPECT_EQ(bar->buttons[StationToolBar::Syringe]->colour, bar->idleColour);
    play.runFor(1.0);
    play.tapTool(StationToolBar::Needles);
    play.runFor(1.1);
    EXPECT_TRUE(play.hub()->isMovementCompleted) << "the 2 s move was not started again";
    EXPECT_EQ(play.hub()->downInput, nullptr) << "a tap on the bar is not a press on the pet";
}

// A player reaches the station from the clinic and comes back by taps alone: the clinic's PET CARE
// control, the station's BACK and its finish panel's TO THE CLINIC.
TEST_F(StationSceneTest, TheClinicAndTheStationLeadToEachOther) {
    std::string problem;
    ASSERT_TRUE(app.scenes().openBuildList(std::string(PAWMEND_SOURCE_DIR) + "/scenes/build.json", &problem))
        << problem;
    ASSERT_TRUE(app.scenes().loadNow(0, &problem)) << problem;
    const auto tapElement = [this](const char* path) {
        engine::SceneObject* found = app.findObject(path);
        ASSERT_NE(found, nullptr) << path;
        const engine::vec2 at = found->getComponent<engine::UiElement>()->screenRect().centre();
        app.input().pushPointer(engine::PointerAction::Down, at);
        play.frames(1);
        app.input().pushPointer(engine::PointerAction::Up, at);
        play.frames(2);
    };
    play.frames(2);
    tapElement("Canvas/StationDoor");
    ASSERT_EQ(app.scenes().currentSceneName(), "station");
    tapElement("Canvas/BackDoor");
    ASSERT_EQ(app.scenes().currentSceneName(), "clinic");

    // The finish panel's control goes back too.
    ASSERT_TRUE(play.start());
    ASSERT_TRUE(play.inject() && play.soap() && play.rinse() && play.hunt() && play.pullNeedles())
        << play.progress()->summary();
    play.frames(2);
    tapElement("Canvas/FinishPanel/Card/ClinicButton");
    EXPECT_EQ(app.scenes().currentSceneName(), "clinic");
}

}  // namespace
}  // namespace pawmend::testing
