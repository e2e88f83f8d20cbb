// The treatment machine: entering, changing, changing to the current state, and the hub's
// per-frame order of HandleInput, LogicUpdate and the held developer keys.
#include "petcare/StateMachine.h"

#include <string>
#include <vector>

#include "petcare/State.h"
#include "petcare/StationFixture.h"

namespace pawmend::testing {
namespace {

// A state that writes "<name>.<operation>" into a shared journal.
class JournalState final : public State {
public:
    JournalState(InputManager& hub, StateMachine& machine, std::string name, std::vector<std::string>& journal)
        : State(hub, machine), name_(std::move(name)), journal_(journal) {}
    void Enter() override { journal_.push_back(name_ + ".Enter"); }
    void HandleInput() override {
        journal_.push_back(name_ + ".HandleInput");
        if (next) stateMachine.ChangeState(*next);
    }
    void LogicUpdate() override { journal_.push_back(name_ + ".LogicUpdate"); }
    void Exit() override { journal_.push_back(name_ + ".Exit"); }
    State* next = nullptr;  // where HandleInput changes to, if anywhere

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

class StateMachineTest : public StationFixture {
protected:
    void SetUp() override { load(); }
    JournalState& state(const std::string& name) {
        made_.push_back(std::make_unique<JournalState>(*hub, *hub->stateMachine, name, journal));
        return *made_.back();
    }
    Journal journal;
    std::vector<std::unique_ptr<JournalState>> made_;
};

TEST_F(StateMachineTest, InitializeEntersWithoutExitAndChangesRunExitThenEnter) {
    StateMachine machine;
    JournalState& a = state("A");
    JournalState& b = state("B");
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.Initialize(a);
    machine.ChangeState(b);
    machine.ChangeState(b);  // a change to the current state is not skipped
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Exit", "B.Enter", "B.Exit", "B.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineTest, TheHubStartsInTheSyringeStateWithEveryControllerFound) {
    EXPECT_TRUE(in(hub->adjustSyringe.get()));
    for (State* made : {static_cast<State*>(hub->parasitic.get()), static_cast<State*>(hub->detectParasitic.get()),
                        static_cast<State*>(hub->bubbling.get()), static_cast<State*>(hub->watering.get()),
                        static_cast<State*>(hub->removal.get())}) {
        EXPECT_NE(made, nullptr);
    }
    EXPECT_EQ(hub->cleaningStatesController.get(), cleaning);
    EXPECT_EQ(hub->bugFinderStatesControllers.get(), finder);
    EXPECT_EQ(hub->removalStateController.get(), needles);
    EXPECT_EQ(hub->cureStateController.get(), cure);
    EXPECT_EQ(hub->screenSize, engine::vec2(app.screen().width(), app.screen().height()));
    EXPECT_TRUE(near(transformAt("Overlay/Hub/Hand").position(), transformAt("Overlay/Hub/Origin").position()));
}

// A change made in HandleInput gets the new state's LogicUpdate in the same frame.
TEST_F(StateMachineTest, AChangeInHandleInputRunsTheNewStatesLogicUpdateThatFrame) {
    JournalState& a = state("A");
    JournalState& b = state("B");
    a.next = &b;
    change(a);
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"A.HandleInput", "A.Exit", "B.Enter", "B.LogicUpdate"}));
}

// Keys are tested for being held, after the state's own work: every frame of the hold exits and
// enters again, and several held keys change in K, J, H order.
TEST_F(StateMachineTest, HeldKeysChangeStateOnEveryFrameInTheirOrder) {
    const auto removal = [](InputManager& h) -> State* { return h.removal.get(); };
    const auto watering = [](InputManager& h) -> State* { return h.watering.get(); };
    const auto bubbling = [](InputManager& h) -> State* { return h.bubbling.get(); };
    struct Row {
        std::vector<engine::Key> keys;
        State* (*expected)(InputManager&);
        std::vector<std::string> perFrame;  // the probe's journal on the first held frame
    };
    const std::vector<Row> rows = {
        {{engine::Key::K}, watering, {"P.HandleInput", "P.LogicUpdate", "P.Exit"}},
        {{engine::Key::J}, bubbling, {"P.HandleInput", "P.LogicUpdate", "P.Exit"}},
        {{engine::Key::K, engine::Key::H}, removal, {"P.HandleInput", "P.LogicUpdate", "P.Exit"}},
    };
    for (const Row& row : rows) {
        JournalState& probe = state("P");
        change(probe);
        journal.clear();
        for (engine::Key key : row.keys) holdKey(key, true);
        frames(1);
        EXPECT_EQ(journal, row.perFrame);
        EXPECT_TRUE(in(row.expected(*hub)));
        frames(2);
        EXPECT_TRUE(in(row.expected(*hub))) << "still there while held";
        for (engine::Key key : row.keys) holdKey(key, false);
        frames(1);
    }
}

// Holding J enters soaping again on every frame: each frame starts a new 0.3 s camera move, which
// replaces the one before, so none ends while the key is held and the last one ends 0.3 s after
// the release.
TEST_F(StateMachineTest, HoldingJRestartsTheSoapingCameraMoveEveryFrame) {
    holdKey(engine::Key::J, true);
    frames(60);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "MOVEMENT COMPLETED"), 0u);
    EXPECT_FALSE(hub->isMovementCompleted);
    EXPECT_TRUE(app.tweens().isTweening(camera->transform())) << "the latest move still runs";
    EXPECT_TRUE(at("Sponge").activeSelf());
    holdKey(engine::Key::J, false);
    runFor(0.4);
    EXPECT_FALSE(app.tweens().isTweening(camera->transform()));
    EXPECT_TRUE(hub->isMovementCompleted);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "MOVEMENT COMPLETED"), 1u);
    EXPECT_TRUE(near(camera->transform().position(), transformAt("Anchors/First").position()));
    EXPECT_TRUE(in(hub->bubbling.get()));
}

}  // namespace
}  // namespace pawmend::testing
