// The tailor scene's director: the scene's gravity, the bar of paths cut, and the finish panel once
// the path scissors are finished completely, titled by whether they reached the perfect finisher,
// which waits at the end for a run cut in one hold.
#include "rescue/TailorDirector.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

// Two short paths; the finishers sit on the last node, under the scissors' blades at the end.
const char* const kScene = R"({"name": "tailor test",
  "clips": {"drop": {"tracks": [{"path": "Sleeve", "channel": "position", "keys": [[0, [0, 0, 0]], [1.5, [2, 0, 0]]]}]}},
  "objects": [
    {"name": "Director", "components": [{"type": "TailorDirector", "scissors": "Makas", "perfectFinisher": "PerfectFinisher",
      "finishPanel": "Panel", "title": "Panel/Title", "progress": "Bar", "gravity": [0, -20, 0], "panelDelay": 1}]},
    {"name": "Garment", "components": [{"type": "ClipPlayer"}], "children": [{"name": "Sleeve"}]},
    {"name": "Start", "position": [0, 0, 0]},
    {"name": "PathA", "children": [{"name": "N0", "position": [0, 0, 0.3]}, {"name": "N1", "position": [0, 0, 0.6]}]},
    {"name": "PathB", "children": [{"name": "N0", "position": [0.3, 0, 0.6]}, {"name": "N1", "position": [0.6, 0, 0.6]}]},
    {"name": "Finisher", "position": [0.6, 0.2, 0.6], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.05, 0.05, 0.05]}]},
    {"name": "PerfectFinisher", "position": [0.6, 0.2, 0.6], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.05, 0.05, 0.05]}]},
    {"name": "Makas", "position": [0, 0.2, 0], "components": [
      {"type": "MakasPAthFollowMech", "startPoint": "Start", "paths": ["PathA", "PathB"], "clips": ["drop", "drop"], "kiyafetAnim": "Garment"},
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "isTrigger": true, "size": [0.1, 0.1, 0.1]}]},
    {"name": "Bar", "components": [{"type": "ProgressBar"}]},
    {"name": "Panel", "active": false, "children": [{"name": "Title", "components": [{"type": "TextLabel", "text": "?"}]}]}]})";

// Each test, or each case of a looped test, calls load() to build kScene afresh, then drives the
// scissors by pointer events and reads the results through the director's own references.
class TailorDirectorTest : public RescueTest {
protected:
    // Has to return void, because a failing ASSERT_TRUE leaves the function with a plain return.
    void load() {
        std::string problem;
        ASSERT_TRUE(app.scenes().loadTextNow(kScene, "tailor.json", &problem)) << problem;
        director = app.findObject("Director")->getComponent<TailorDirector>();
    }
    void press(engine::PointerAction action) { app.input().pushPointer(action, {300, 300}); }
    // Also called while the panel is still closed, so it relies on findObject finding inactive
    // objects.
    bool panelOpen() { return app.findObject("Panel")->activeInHierarchy(); }
    // The scene file starts the label as "?", so a title that was never written matches neither
    // expected text.
    std::string title() { return app.findObject("Panel/Title")->getComponent<engine::TextLabel>()->text(); }

    // Null until load() has run. The scene owns the component, so every load() has to fetch it
    // again.
    TailorDirector* director = nullptr;
};

TEST_F(TailorDirectorTest, SetsTheScenesGravityBeforeAnyBodyMoves) {
    // Starting from a different value proves that loading sets the gravity; no frame runs before
    // the check.
    engine::PhysicsWorld::of(app).setGravity({0, -78.48f, 0});  // what the rope scene leaves behind
    load();
    EXPECT_EQ(engine::PhysicsWorld::of(app).gravity(), engine::vec3(0, -20, 0));
}

TEST_F(TailorDirectorTest, TheFinishPanelSaysWhetherEveryPathWasCutInOneHold) {
    struct Case {
        const char* name;
        int releaseAfterFrames;  // 0: held to the end
        bool perfect;
    };
    for (Case c : {Case{"one hold", 0, true}, Case{"let go once", 20, false}, Case{"let go in the pause", 45, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one app, so class-level fields are reset before the next scene is
        // loaded.
        app.classes().resetClassFields();
        load();
        frames(1);
        press(engine::PointerAction::Down);
        auto* cutter = director->scissors.get();
        int frame = 0;
        // The limit of 600 frames, 10 seconds, ends a run that gets stuck; the assertion after the
        // loop then reports it.
        while (!cutter->isFinishedCompletely && frame < 600) {
            if (c.releaseAfterFrames > 0 && frame == c.releaseAfterFrames) press(engine::PointerAction::Up);
            // The finger is up for five frames: with 20, Up is pushed before frame 20 and Down
            // before frame 25.
            if (c.releaseAfterFrames > 0 && frame == c.releaseAfterFrames + 5) press(engine::PointerAction::Down);
            frames(1);
            ++frame;
        }
        ASSERT_TRUE(cutter->isFinishedCompletely);
        EXPECT_TRUE(cutter->isFinished);
        EXPECT_EQ(cutter->isPerfectlyFinished, c.perfect);
        // Both finishers sit at the same spot, so the perfect one being active is what sets a
        // one-hold run apart.
        EXPECT_EQ(app.findObject("PerfectFinisher")->activeSelf(), c.perfect);

        press(engine::PointerAction::Up);  // lifting after the end takes nothing away
        // panelDelay is 1 in the scene: the panel must still be closed after 0.9 s and open after
        // 1.1 s.
        runFor(0.9);
        EXPECT_FLOAT_EQ(director->progress->progress(), 1.0f);
        EXPECT_FALSE(panelOpen());
        runFor(0.2);
        ASSERT_TRUE(panelOpen());
        EXPECT_EQ(title(), c.perfect ? "PERFECT CUT!" : "ALL CUT!");
    }
}

TEST_F(TailorDirectorTest, TheBarFillsPathByPath) {
    load();
    frames(1);
    EXPECT_FLOAT_EQ(director->progress->progress(), 0.0f);
    press(engine::PointerAction::Down);
    while (director->scissors->pathindex < 1) frames(1);
    // One more frame lets the bar catch up with the new pathindex, whichever of the two components
    // updates first.
    frames(1);
    // One of the two paths is cut, so 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(director->progress->progress(), 0.5f);
}

}  // namespace
}  // namespace pawmend::testing
