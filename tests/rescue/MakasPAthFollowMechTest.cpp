// The path scissors: placement when enabled, the follow step while the pointer is held, the path
// change with its clip and pause, the end of the run, and the finisher flags; the mends (a long
// frame onto a node, fewer clips than paths, an empty path).
#include "rescue/MakasPAthFollowMech.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneManager.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float flatDistance(vec3 a, vec3 b) { return glm::length(engine::vec2(a.x - b.x, a.z - b.z)); }

class PathScissors : public RescueTest {
protected:
    static constexpr float kHeight = 0.3f;  // the scissors' own height, above the nodes at 0

    PathScissors() {
        auto& assets = app.module<engine::RenderAssets>();
        for (const char* name : {"drop0", "drop1", "drop2"}) {
            auto clip = std::make_shared<engine::Clip>();
            clip->name = name;
            clip->tracks = {{"Sleeve", engine::ClipChannel::Position, {{0, {0, 0, 0}}, {1.5f, {1, 0, 0}}}}};
            assets.addClip(name, clip);
        }
        freshScene();
    }

    // No paths yet: the garment with its sleeve and the start point.
    void freshScene() {
        app.destroySceneObjectsNow();
        app.classes().resetClassFields();
        logs.clear();
        paths.clear();
        garment = app.createObject("Garment").addComponent<engine::ClipPlayer>();
        app.createObject("Sleeve", &garment->object());
        start = &app.createObject("Start").transform();
        start->setPosition({-1, 0, 0});
    }

    engine::Transform& path(const std::string& name, const std::vector<vec3>& nodes) {
        engine::SceneObject& made = app.createObject(name);
        for (size_t i = 0; i < nodes.size(); ++i) {
            app.createObject(name + "Node" + std::to_string(i), &made).transform().setPosition(nodes[i]);
        }
        paths.push_back(&made.transform());
        return made.transform();
    }

    // The scissors over the paths made so far, with `clipCount` clips, enabled at the end.
    MakasPAthFollowMech& scissors(size_t clipCount = 3) {
        engine::SceneObject& object = app.createObject("Makas");
        object.setActive(false);
        object.transform().setPosition({5, kHeight, 5});
        auto* made = object.addComponent<MakasPAthFollowMech>();
        made->startPoint = start;
        for (engine::Transform* each : paths) made->paths.emplace_back(each);
        for (size_t i = 0; i < clipCount; ++i) made->clips.push_back("drop" + std::to_string(i));
        made->kiyafetAnim = garment;
        object.setActive(true);
        return *made;
    }

    void hold() { app.input().pushPointer(engine::PointerAction::Down, {500, 500}); }
    void release() { app.input().pushPointer(engine::PointerAction::Up, {500, 500}); }
    // Frames until `done` holds, at most `limit`; how many ran.
    template <class Done>
    int framesUntil(Done done, int limit = 2000) {
        int count = 0;
        while (!done() && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }
    size_t finishedLines() const { return logs.count(engine::LogLevel::Info, "Finished Completely"); }

    engine::ClipPlayer* garment = nullptr;
    engine::Transform* start = nullptr;
    std::vector<engine::Transform*> paths;
};

TEST_F(PathScissors, EnablingPlacesThemAtTheStartHeadingForTheFirstNodeWithOnlyTheCurrentPathShown) {
    engine::Transform& first = path("First", {{0, 0, 0}, {0, 0, 1}});
    engine::Transform& second = path("Second", {{1, 0, 1}});
    MakasPAthFollowMech& cutter = scissors();
    EXPECT_EQ(cutter.transform().position(), vec3(-1, kHeight, 0)) << "the start's x and z, their own height";
    EXPECT_EQ(cutter.currentNode.get(), first.child(0));
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_FALSE(second.object().activeSelf());

    // Enabled again mid-run: back at the start, heading for the first path's first node again,
    // while the path index (and so the path shown) stays.
    cutter.pathindex = 1;
    cutter.transform().setPosition({3, kHeight, 3});
    cutter.setEnabled(false);
    cutter.setEnabled(true);
    EXPECT_EQ(cutter.transform().position(), vec3(-1, kHeight, 0));
    EXPECT_EQ(cutter.currentNode.get(), first.child(0));
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_TRUE(second.object().activeSelf());
    EXPECT_EQ(cutter.pathindex, 1);
}

// The follow step, by what the pointer does and how the paths are laid out.
TEST_F(PathScissors, FollowStep) {
    struct Case {
        const char* name;
        std::vector<std::vector<vec3>> paths;
        int heldFrames;      // then released
        int releasedFrames;  // frames after the release
        int pathindex;       // at the end
        bool finished;
        int currentPath, currentNodeIndex;  // where currentNode is at the end
        bool standsOnCurrentNode;
    };
    const Case cases[] = {
        // Released half-way to the second node: they stop at once and keep heading for it.
        {"release stops them at once", {{{-1, 0, 0}, {-1, 0, 2}}}, 4, 60, 0, false, 0, 1, false},
        // Never pressed: they stay at the start.
        {"no press, no move", {{{0, 0, 0}, {0, 0, 1}}}, 0, 60, 0, false, 0, 0, false},
        // A path of one node is cut once they reach it; the next path's first node is next.
        {"a one-node path is cut on reaching it",
         {{{-1, 0, 0.5f}}, {{0, 0, 0.5f}, {0, 0, 1}}},
         30,
         60,
         1,
         false,
         1,
         0,
         false},
        // The last path: finished completely, standing on its last node.
        {"the last path finishes the run", {{{-1, 0, 0.5f}, {-0.5f, 0, 0.5f}}}, 120, 60, 1, true, 0, 1, true},
        {"every path of three",
         {{{-1, 0, 0.5f}}, {{-0.5f, 0, 0.5f}, {0, 0, 0.5f}}, {{0, 0, 1}}},
         240,
         0,
         3,
         true,
         2,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        for (size_t i = 0; i < c.paths.size(); ++i) path("Path" + std::to_string(i), c.paths[i]);
        MakasPAthFollowMech& cutter = scissors();
        frames(1);

        if (c.heldFrames > 0) {
            hold();
            frames(c.heldFrames);
            release();
        }
        frames(1);  // the release is seen
        const vec3 atRelease = cutter.transform().position();
        engine::Transform* nodeAtRelease = cutter.currentNode.get();
        frames(c.releasedFrames);
        // Pausing or finished, the scissors do not even look at the pointer.
        if (!cutter.isChangingPath && !cutter.isFinishedCompletely) {
            EXPECT_FALSE(cutter.isCutting);
        }
        EXPECT_EQ(cutter.transform().position(), atRelease) << "still once released";
        EXPECT_EQ(cutter.currentNode.get(), nodeAtRelease);
        EXPECT_FLOAT_EQ(cutter.transform().position().y, kHeight);

        EXPECT_EQ(cutter.pathindex, c.pathindex);
        EXPECT_EQ(cutter.isFinishedCompletely, c.finished);
        EXPECT_EQ(finishedLines(), c.finished ? 1u : 0u);
        EXPECT_EQ(cutter.currentNode.get(),
                  paths[static_cast<size_t>(c.currentPath)]->child(static_cast<size_t>(c.currentNodeIndex)));
        const float distance = flatDistance(cutter.transform().position(), cutter.currentNode->position());
        EXPECT_EQ(distance <= MakasPAthFollowMech::kReachDistance, c.standsOnCurrentNode) << distance;
    }
}

// Each held frame closes frame time x 20 of the way to the node and turns the forward axis as far
// towards it.
TEST_F(PathScissors, EachHeldFrameClosesAShareOfTheWayAndTurnsTowardsTheNode) {
    path("Only", {{-1, 0, 0}, {1, 0, 0}, {1, 0, 2}});
    MakasPAthFollowMech& cutter = scissors();
    hold();
    frames(1);  // standing on the first node: the second is next, and the first step towards it is made
    const float factor = 20.0f / 60.0f;
    EXPECT_NEAR(cutter.transform().position().x, -1.0f + 2.0f * factor, 1e-4f);
    const vec3 turned = glm::normalize(glm::mix(vec3(0, 0, 1), vec3(1, 0, 0), factor));
    EXPECT_NEAR(glm::length(cutter.transform().forward() - turned), 0.0f, 1e-4f) << "a third of the way from +z to +x";
    framesUntil([&] { return cutter.currentNode.get() == paths[0]->child(2); });
    frames(20);
    EXPECT_GT(cutter.transform().forward().z, 0.99f) << "turned towards the third node";
}

TEST_F(PathScissors, APathChangePlaysItsClipAtTripleSpeedAndPausesHalfASecond) {
    engine::Transform& first = path("First", {{-1, 0, 0}, {-1, 0, 0.5f}});
    engine::Transform& second = path("Second", {{0, 0, 0.5f}, {0, 0, 1}});
    MakasPAthFollowMech& cutter = scissors();
    hold();
    framesUntil([&] { return cutter.isChangingPath; });
    EXPECT_EQ(cutter.pathindex, 1);
    EXPECT_EQ(garment->currentClip()->name, "drop0");
    EXPECT_TRUE(garment->isPlaying());
    EXPECT_FLOAT_EQ(garment->speed(), 3.0f);
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_TRUE(second.object().activeSelf());
    EXPECT_EQ(cutter.currentNode.get(), second.child(0));

    // The frame of the change still moved them; for the next 0.5 s they stand still while held.
    const vec3 paused = cutter.transform().position();
    EXPECT_GT(paused.x, -0.9f) << "moved towards the second path's first node";
    const int pauseFrames = framesUntil([&] {
        EXPECT_EQ(cutter.transform().position(), paused);
        return !cutter.isChangingPath;
    });
    EXPECT_EQ(pauseFrames, 30);
    frames(1);
    EXPECT_NE(cutter.transform().position(), paused) << "moving again";
    EXPECT_FALSE(cutter.isFinishedCompletely);
}

// "Finished Completely" is logged once, the last clip plays, and nothing looks for a path after
// the last: not the next frames, and not a press after the end.
TEST_F(PathScissors, TheLastPathEndsTheRunOnce) {
    path("First", {{-1, 0, 0}});
    path("Last", {{0, 0, 0}, {0, 0, 0.5f}});
    MakasPAthFollowMech& cutter = scissors();
    hold();
    framesUntil([&] { return cutter.isFinishedCompletely; });
    EXPECT_EQ(cutter.pathindex, 2);
    EXPECT_EQ(garment->currentClip()->name, "drop1");
    const vec3 end = cutter.transform().position();
    EXPECT_LE(flatDistance(end, paths[1]->child(1)->position()), MakasPAthFollowMech::kReachDistance);
    frames(120);
    release();
    frames(2);
    hold();
    frames(60);
    EXPECT_EQ(finishedLines(), 1u);
    EXPECT_EQ(cutter.pathindex, 2);
    EXPECT_EQ(cutter.transform().position(), end);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

// Touching "Finisher" or "PerfectFinisher" sets that flag; the run goes on to its end.
TEST_F(PathScissors, FinisherObjectsOnlySetTheirFlags) {
    path("Only", {{-1, 0, 0}, {-1, 0, 1}, {-1, 0, 2}});
    MakasPAthFollowMech& cutter = scissors();
    auto* body = cutter.object().addComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* blades = cutter.object().addComponent<engine::BoxCollider>();
    blades->isTrigger = true;
    blades->size = vec3(0.2f);
    for (auto [name, z] : {std::pair{"Finisher", 0.5f}, std::pair{"PerfectFinisher", 1.5f}, std::pair{"Other", 1.0f}}) {
        engine::SceneObject& marker = app.createObject(name);
        marker.transform().setPosition({-1, kHeight, z});
        marker.addComponent<engine::BoxCollider>()->isTrigger = true;
        marker.getComponent<engine::BoxCollider>()->size = vec3(0.1f);
    }
    hold();
    framesUntil([&] { return cutter.isFinished; });
    EXPECT_FALSE(cutter.isPerfectlyFinished);
    EXPECT_FALSE(cutter.isFinishedCompletely) << "the Finisher does not end the run";
    const engine::Transform* nodeThen = cutter.currentNode.get();
    framesUntil([&] { return cutter.isPerfectlyFinished; });
    EXPECT_FALSE(cutter.isFinishedCompletely);
    EXPECT_NE(cutter.currentNode.get(), nodeThen) << "still following";
    framesUntil([&] { return cutter.isFinishedCompletely; });
    EXPECT_TRUE(cutter.isFinished);
    EXPECT_TRUE(cutter.isPerfectlyFinished);
    EXPECT_EQ(cutter.pathindex, 1);
}

// A frame long enough to take the whole way lands them on the node: there is no direction left to
// turn to, and they keep the one they have rather than turning to an undefined one.
TEST_F(PathScissors, ALongFrameOntoTheNodeKeepsTheirHeading) {
    path("Only", {{-1, 0, 0}, {0, 0, 1}, {2, 0, 1}});
    MakasPAthFollowMech& cutter = scissors();
    hold();
    frames(3);
    const engine::quat heading = cutter.transform().rotation();
    for (int i = 0; i < 3; ++i) app.frame(0.1);  // factor 2, clamped to 1: onto the node each frame
    EXPECT_TRUE(finite(cutter.transform().position()));
    EXPECT_TRUE(finite(cutter.transform().forward()));
    EXPECT_LE(flatDistance(cutter.transform().position(), vec3(2, 0, 1)), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(cutter.transform().rotation(), heading)), 0.99999f) << "the heading it had";
    EXPECT_NEAR(glm::length(cutter.transform().forward()), 1.0f, 1e-4f);
    frames(10);
    EXPECT_TRUE(finite(cutter.transform().position()));
    EXPECT_TRUE(cutter.isFinishedCompletely);
}

// Fewer clips than paths: a scene file with it does not load; scissors made in code cut the path
// that has no clip without one, say so, and go on.
TEST_F(PathScissors, FewerClipsThanPathsIsALoadErrorAndNeverAReadPastTheEnd) {
    const std::string scene = R"({"name": "short", "clips": {"drop": {"tracks": [
        {"path": "Sleeve", "channel": "position", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}},
      "objects": [
        {"name": "Garment", "components": [{"type": "ClipPlayer"}], "children": [{"name": "Sleeve"}]},
        {"name": "A", "children": [{"name": "N0"}]}, {"name": "B", "children": [{"name": "N0"}]},
        {"name": "Makas", "components": [{"type": "MakasPAthFollowMech", "paths": ["A", "B"], "clips": ["drop"],
                                          "kiyafetAnim": "Garment"}]}]})";
    std::string problem;
    EXPECT_FALSE(app.scenes().loadTextNow(scene, "short.json", &problem));
    EXPECT_NE(problem.find("field \"clips\": has 1 clips for 2 paths"), std::string::npos) << problem;

    path("First", {{-1, 0, 0}});
    path("Second", {{-1, 0, 0.5f}});
    MakasPAthFollowMech& cutter = scissors(1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "has 1 clips for 2 paths"), 1u);
    hold();
    framesUntil([&] { return cutter.isFinishedCompletely; });
    EXPECT_EQ(cutter.pathindex, 2);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "no clip to play for path 1"), 1u);
    EXPECT_EQ(garment->currentClip()->name, "drop0");
}

// A path without nodes: a scene file with one does not load; scissors made in code have no node to
// head for and stand still.
TEST_F(PathScissors, AnEmptyPathDoesNothing) {
    const std::string scene = R"({"name": "empty", "objects": [{"name": "A"},
        {"name": "Makas", "components": [{"type": "MakasPAthFollowMech", "paths": ["A"]}]}]})";
    std::string problem;
    EXPECT_FALSE(app.scenes().loadTextNow(scene, "empty.json", &problem));
    EXPECT_NE(problem.find("field \"paths\": path 0 (A) has no nodes"), std::string::npos) << problem;

    path("Empty", {});
    MakasPAthFollowMech& cutter = scissors();
    EXPECT_EQ(cutter.currentNode.get(), nullptr);
    const vec3 placed = cutter.transform().position();
    hold();
    frames(30);
    EXPECT_EQ(cutter.transform().position(), placed);
    EXPECT_FALSE(cutter.isFinishedCompletely);

    // And scissors with no paths at all have nothing left to cut.
    freshScene();
    MakasPAthFollowMech& none = scissors(0);
    frames(1);
    EXPECT_TRUE(none.isFinishedCompletely);
}

}  // namespace
}  // namespace pawmend::testing
