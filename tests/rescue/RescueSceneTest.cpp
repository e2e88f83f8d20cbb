// The rope scene file itself, played through pointer input: both animals load, every rope can be
// reached and cut with the finger 395 px below it, the limbs open, the cut segments come to rest on
// the sand in view, and the finish panel's button moves on to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RescueScenePlay.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"
#include "rescue/CuteController.h"
#include "rescue/DolphinController.h"
#include "rescue/TurtleController.h"
#include "shell/CanvasTovik.h"
#include "shell/ProgressBar.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

constexpr vec3 kRopeSceneGravity{0.0f, -78.48f, 0.0f};

bool sameAngles(vec3 a, vec3 b) {
    // Euler angles read back in [0, 360): compare the rotations they make.
    return glm::abs(glm::dot(engine::quatFromEuler(a), engine::quatFromEuler(b))) > 0.9999f;
}

class RescueScene : public TestApp {
protected:
    RescueScene() : play(app) {}

    engine::Transform& at(const std::string& path) {
        engine::SceneObject* object = app.findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform() : app.createObject("missing").transform();
    }
    bool shown(const std::string& path) {
        engine::SceneObject* object = app.findObject(path);
        return object && object->activeInHierarchy();
    }
    void expectPose(const std::string& bone, const std::string& pose) {
        EXPECT_TRUE(sameAngles(at(bone).localEulerAngles(), at(pose).localEulerAngles())) << bone << " <- " << pose;
    }
    void expectNotPose(const std::string& bone, const std::string& pose) {
        EXPECT_FALSE(sameAngles(at(bone).localEulerAngles(), at(pose).localEulerAngles())) << bone << " <- " << pose;
    }
    void cut(const std::vector<engine::Ref<RopeMaterial>>& ropes) {
        for (const engine::Ref<RopeMaterial>& rope : ropes) {
            ASSERT_TRUE(rope);
            if (!rope->Kesilebilir) continue;  // already taken on the scissors' way to another
            EXPECT_TRUE(play.cutByDrag(*rope)) << rope->object().name();
        }
    }

    RescueScenePlay play;
};

struct Resolution {
    int width, height;
};

// Every rope segment of both animals sits where a finger can reach it: 395 px below it is still on
// the screen with a margin, at the phone size, the clinic's halved size and a small phone canvas;
// and the ray through it lands on that segment.
TEST_F(RescueScene, EverySegmentIsWithinReachOfTheFinger) {
    for (int animal : {RescueScenePlay::kTurtle, RescueScenePlay::kDolphin}) {
        SCOPED_TRACE(animal == RescueScenePlay::kTurtle ? "turtle" : "dolphin");
        app.classes().resetClassFields();
        ASSERT_TRUE(play.start(animal));
        ASSERT_FALSE(play.ropes().empty());
        for (Resolution size : {Resolution{1080, 1920}, Resolution{540, 960}, Resolution{390, 844}}) {
            app.screen().setDeviceSize(size.width, size.height);
            for (const engine::Ref<RopeMaterial>& rope : play.ropes()) {
                for (engine::SceneObject* segment : RescueScenePlay::segmentsOf(*rope)) {
                    const vec3 p = play.screenPointOf(segment->transform().position());
                    EXPECT_GE(p.y, RescueScenePlay::kRayAboveFinger + 25.0f) << segment->path() << " at " << size.width;
                    EXPECT_LT(p.y, size.height * 0.88f) << segment->path() << " under the level bar";
                    EXPECT_GT(p.x, size.width * 0.05f) << segment->path();
                    EXPECT_LT(p.x, size.width * 0.95f) << segment->path();
                }
            }
        }
        app.screen().setDeviceSize(1080, 1920);
        frames(1);
        const unsigned mask = static_cast<unsigned>((1 << 27) | (1 << 28));
        for (const engine::Ref<RopeMaterial>& rope : play.ropes()) {
            const std::vector<engine::SceneObject*> segments = RescueScenePlay::segmentsOf(*rope);
            engine::SceneObject* middle = segments[segments.size() / 2];
            const vec3 p = play.screenPointOf(middle->transform().position());
            const auto hit = engine::PhysicsWorld::of(app).raycastFromScreen({p.x, p.y}, std::nullopt, mask);
            ASSERT_TRUE(hit) << middle->path();
            EXPECT_EQ(hit->object->transform().parent(), &rope->transform())
                << middle->path() << " hid behind " << hit->object->path();
        }
    }
}

// The scene loads without a complaint for either animal, shows only that animal and the scissors,
// sets the strong gravity, and builds every segment the way the scissors expect.
TEST_F(RescueScene, LoadsEitherAnimalWithCuttableRopes) {
    for (int animal : {RescueScenePlay::kTurtle, RescueScenePlay::kDolphin}) {
        SCOPED_TRACE(animal == RescueScenePlay::kTurtle ? "turtle" : "dolphin");
        app.classes().resetClassFields();
        logs.entries.clear();
        ASSERT_TRUE(play.start(animal));
        runFor(1.0);
        EXPECT_EQ(logs.count(engine::LogLevel::Warning), 0u);
        EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(shown("Animals/Turtle"), animal == RescueScenePlay::kTurtle);
        EXPECT_EQ(shown("Animals/Dolphin"), animal == RescueScenePlay::kDolphin);
        EXPECT_TRUE(shown("Makas"));
        EXPECT_EQ(engine::PhysicsWorld::of(app).gravity(), kRopeSceneGravity);
        EXPECT_FALSE(shown("LevelCanvas/FinishPanel"));
        EXPECT_EQ(app.findObject("LevelCanvas/LevelBar/CurrentLevel")->getComponent<engine::TextLabel>()->text(), "2");

        // The rig's groups together hold exactly the director's ropes.
        std::vector<engine::Ref<RopeMaterial>> grouped;
        if (animal == RescueScenePlay::kTurtle) {
            auto* rig = app.findComponent<TurtleController>();
            ASSERT_NE(rig, nullptr);
            EXPECT_TRUE(rig->ayaklarKapali && rig->ellerKapali);
            EXPECT_GE(rig->ayakipCapacty, 1);
            EXPECT_GE(rig->elipcapty, 1);
            grouped = rig->TotalRope;
        } else {
            auto* rig = app.findComponent<DolphinController>();
            ASSERT_NE(rig, nullptr);
            EXPECT_TRUE(rig->boyunkapali && rig->kuyrukkapali);
            EXPECT_GE(rig->boyunCapaty, 1);
            EXPECT_GE(rig->kuyrukCapaty, 1);
            grouped = rig->TotalRope;
        }
        EXPECT_EQ(grouped.size(), play.ropes().size());
        std::set<int> collisionGroups;  // one of its own for each rope
        for (const engine::Ref<RopeMaterial>& rope : play.ropes()) {
            auto* first = RescueScenePlay::segmentsOf(*rope).front()->getComponent<engine::MeshCollider>();
            ASSERT_NE(first, nullptr);
            EXPECT_GT(first->collisionGroup, 0) << rope->object().name();
            EXPECT_TRUE(collisionGroups.insert(first->collisionGroup).second) << rope->object().name();
            EXPECT_NE(std::find(grouped.begin(), grouped.end(), rope), grouped.end()) << rope->object().name();
            const std::vector<engine::SceneObject*> segments = RescueScenePlay::segmentsOf(*rope);
            EXPECT_GE(segments.size(), 3u);
            EXPECT_EQ(rope->ChangeColorMesh.size(), segments.size());
            for (engine::SceneObject* segment : segments) {
                EXPECT_EQ(segment->layer(), 27) << segment->path();
                EXPECT_TRUE(segment->compareTag("Kesilebilir")) << segment->path();
                auto* body = segment->getComponent<engine::Rigidbody>();
                ASSERT_NE(body, nullptr) << segment->path();
                EXPECT_TRUE(body->isKinematic) << segment->path();
                auto* collider = segment->getComponent<engine::MeshCollider>();
                ASSERT_NE(collider, nullptr) << segment->path();
                EXPECT_EQ(collider->collisionGroup, first->collisionGroup) << segment->path();
                auto* joint = segment->getComponent<engine::ConfigurableJoint>();
                ASSERT_NE(joint, nullptr) << segment->path();
                // Joined to a neighbour of the same rope, never to the world or the animal, so a
                // cut rope falls free in two pieces.
                ASSERT_TRUE(joint->connectedBody) << segment->path();
                EXPECT_EQ(joint->connectedBody->transform().parent(), &rope->transform()) << segment->path();
            }
        }
    }
}

struct PlayCase {
    const char* name;
    int animal;
    Resolution size;
};

class RescueSceneLevel : public RescueScene, public ::testing::WithParamInterface<PlayCase> {};

// A whole rope level through input alone: every rope cut with the finger, the limbs open, the
// segments come to rest on the sand in view, the finish panel opens and its button saves the next
// level and loads scene 0, where the rope scene's gravity stays.
TEST_P(RescueSceneLevel, CutsEveryRopeThenTheButtonMovesOn) {
    const PlayCase& c = GetParam();
    app.screen().setDeviceSize(c.size.width, c.size.height);
    ASSERT_TRUE(play.start(c.animal, 4));
    // The level bar fills with the share of ropes cut.
    const ProgressBar& bar = *app.findObject("LevelCanvas/LevelBar")->getComponent<ProgressBar>();
    EXPECT_EQ(bar.progress(), 0.0f);
    const std::vector<engine::Ref<RopeMaterial>> ropes = play.ropes();
    ASSERT_TRUE(play.cutByDrag(*ropes.front()));
    const auto cutSoFar =
        std::count_if(ropes.begin(), ropes.end(), [](const auto& rope) { return !rope->Kesilebilir; });
    EXPECT_NEAR(bar.progress(), static_cast<float>(cutSoFar) / static_cast<float>(ropes.size()), 1e-5f);
    EXPECT_TRUE(shown("LevelCanvas/Hint")) << "the hint stays while a rope is left";
    cut(play.ropes());
    for (const engine::Ref<RopeMaterial>& rope : play.ropes()) EXPECT_FALSE(rope->Kesilebilir);
    frames(1);
    EXPECT_EQ(bar.progress(), 1.0f);
    EXPECT_FALSE(shown("LevelCanvas/Hint")) << "no rope is left to cut";

    runFor(0.6);
    if (c.animal == RescueScenePlay::kTurtle) {
        auto* rig = app.findComponent<TurtleController>();
        EXPECT_TRUE(rig->ayaklarAcik && rig->elleracik);
        expectPose("Animals/Turtle/SagEl", "Animals/Turtle/Poses/AcikSagEl");
        expectPose("Animals/Turtle/SolEl/SolEl2", "Animals/Turtle/Poses/AcikSolEl2");
        expectPose("Animals/Turtle/SagAyak/sagAyak2", "Animals/Turtle/Poses/k_AcikSagAyak2");
    } else {
        auto* rig = app.findComponent<DolphinController>();
        EXPECT_TRUE(rig->boyunacik && rig->kuyrukacik);
        expectPose("Animals/Dolphin/Boyun", "Animals/Dolphin/Poses/j_AcikBoyun");
        expectPose("Animals/Dolphin/Kuyruk/kuyruk1/kuyruk2/kuyruk3", "Animals/Dolphin/Poses/j_kuyruk3");
    }

    runFor(2.0);
    EXPECT_GE(logs.count(engine::LogLevel::Info, "LevelGeçtin"), 1u);
    ASSERT_TRUE(shown("LevelCanvas/FinishPanel"));
    // Resting on the sand (its top is at y 0), inside the walls and on screen.
    for (const engine::Ref<RopeMaterial>& rope : play.ropes()) {
        for (engine::SceneObject* segment : RescueScenePlay::segmentsOf(*rope)) {
            const vec3 position = segment->transform().position();
            const vec3 p = play.screenPointOf(position);
            EXPECT_GT(position.y, 0.0f) << segment->path();
            EXPECT_LT(position.y, 1.5f) << segment->path();
            EXPECT_LT(glm::length(segment->getComponent<engine::Rigidbody>()->velocity()), 1.0f) << segment->path();
            EXPECT_TRUE(p.z > 0.0f && p.x >= 0.0f && p.x < c.size.width && p.y >= 0.0f && p.y < c.size.height)
                << segment->path() << " at " << p.x << ", " << p.y;
        }
    }
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);

    play.tap("LevelCanvas/FinishPanel/NextButton");
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 5);
    EXPECT_EQ(app.scenes().currentBuildIndex(), 0);
    EXPECT_NE(app.findObject("ClinicStandIn"), nullptr);
    EXPECT_EQ(engine::PhysicsWorld::of(app).gravity(), kRopeSceneGravity);
}

INSTANTIATE_TEST_SUITE_P(Animals, RescueSceneLevel,
                         ::testing::Values(PlayCase{"TurtleAtHalfSize", RescueScenePlay::kTurtle, {540, 960}},
                                           PlayCase{"DolphinOnAPhoneCanvas", RescueScenePlay::kDolphin, {390, 844}},
                                           PlayCase{"DolphinAtFullSize", RescueScenePlay::kDolphin, {1080, 1920}}),
                         [](const ::testing::TestParamInfo<PlayCase>& param) { return std::string(param.param.name); });

// One limb group opens by itself: the turtle's feet take their open pose when their ropes are cut
// while the flippers stay bound, and the dolphin's tail likewise before its neck.
TEST_F(RescueScene, ALimbOpensWhenItsOwnRopesAreCut) {
    ASSERT_TRUE(play.start(RescueScenePlay::kTurtle));
    auto* turtle = app.findComponent<TurtleController>();
    ASSERT_NE(turtle, nullptr);
    const std::vector<engine::Ref<RopeMaterial>> feet = turtle->ayakip;
    cut(feet);
    runFor(0.5);
    EXPECT_TRUE(turtle->ayaklarAcik);
    EXPECT_FALSE(turtle->elleracik);
    EXPECT_TRUE(turtle->ellerKapali);
    expectPose("Animals/Turtle/SagAyak/sagAyak2", "Animals/Turtle/Poses/k_AcikSagAyak2");
    expectPose("Animals/Turtle/SolAyak/solAyak2", "Animals/Turtle/Poses/k_AcikSolAyak2");
    expectPose("Animals/Turtle/SagEl", "Animals/Turtle/Poses/KapaliSagEl");
    expectNotPose("Animals/Turtle/SagEl", "Animals/Turtle/Poses/AcikSagEl");
    EXPECT_FALSE(shown("LevelCanvas/FinishPanel"));

    app.classes().resetClassFields();
    ASSERT_TRUE(play.start(RescueScenePlay::kDolphin));
    auto* dolphin = app.findComponent<DolphinController>();
    ASSERT_NE(dolphin, nullptr);
    const std::vector<engine::Ref<RopeMaterial>> tail = dolphin->KuyrukRopes;
    cut(tail);
    runFor(0.5);
    EXPECT_TRUE(dolphin->kuyrukacik);
    EXPECT_FALSE(dolphin->boyunacik);
    expectPose("Animals/Dolphin/Kuyruk", "Animals/Dolphin/Poses/j_AcikKuyruk");
    expectPose("Animals/Dolphin/Boyun", "Animals/Dolphin/Poses/j_Boyun");
    expectNotPose("Animals/Dolphin/Boyun", "Animals/Dolphin/Poses/j_AcikBoyun");
}

// A fast double tap on the finish panel's NEXT moves on by one level, and on RETRY loads the clinic
// once without moving on.
TEST_F(RescueScene, ADoubleTapWithinOneFrameActsOnce) {
    struct Case {
        const char* button;
        bool onTheFinishPanel;
        int levelAfter;
    };
    for (const Case& c :
         {Case{"LevelCanvas/FinishPanel/NextButton", true, 5}, Case{"LevelCanvas/RestartButton", false, 4}}) {
        app.classes().resetClassFields();
        ASSERT_TRUE(play.start(RescueScenePlay::kTurtle, 4));
        if (c.onTheFinishPanel) CanvasTovik::instance->FinishLevetCanvas();
        frames(1);
        logs.entries.clear();
        play.doubleTapInOneFrame(c.button);
        EXPECT_EQ(PrefManager::GetCurrentLevel(), c.levelAfter) << c.button;
        EXPECT_EQ(app.scenes().currentBuildIndex(), 0) << c.button;
        EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u) << c.button;
    }
}

// Which pieces a rope's segments form through their joints: the piece number of each segment.
std::vector<int> piecesOf(const RopeMaterial& rope) {
    const std::vector<engine::SceneObject*> segments = RescueScenePlay::segmentsOf(rope);
    std::vector<int> piece(segments.size());
    for (size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<int>(i);
    const auto indexOf = [&](const engine::SceneObject* object) {
        return static_cast<int>(std::find(segments.begin(), segments.end(), object) - segments.begin());
    };
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < segments.size(); ++i) {
            for (engine::ConfigurableJoint* joint : segments[i]->getComponents<engine::ConfigurableJoint>()) {
                if (joint->destroyPending() || !joint->connectedBody) continue;
                const int other = indexOf(&joint->connectedBody->object());
                if (other >= static_cast<int>(segments.size())) continue;
                const int low = std::min(piece[i], piece[other]);
                if (piece[i] != low || piece[other] != low) {
                    for (int& p : piece) {
                        if (p == piece[i] || p == piece[other]) p = low;
                    }
                    merged = true;
                }
            }
        }
    }
    return piece;
}

// A cut on any segment of a rope of the real scene (the first, the second, a middle one, the last)
// parts the rope there: two pieces, each a run of neighbouring segments, with no joint path from
// the cut segment to the one its joint held.
TEST_F(RescueScene, ACutOnAnySegmentPartsTheRopeInTwo) {
    enum class At { First, Second, Middle, Last };
    for (int animal : {RescueScenePlay::kTurtle, RescueScenePlay::kDolphin}) {
        for (At at : {At::First, At::Second, At::Middle, At::Last}) {
            SCOPED_TRACE(std::string(animal == RescueScenePlay::kTurtle ? "turtle" : "dolphin") + ", segment " +
                         std::to_string(static_cast<int>(at)));
            app.classes().resetClassFields();
            ASSERT_TRUE(play.start(animal));
            auto* scissors = app.findComponent<CuteController>();
            ASSERT_NE(scissors, nullptr);
            for (const engine::Ref<RopeMaterial>& rope : play.ropes()) {
                ASSERT_TRUE(rope);
                const std::vector<engine::SceneObject*> segments = RescueScenePlay::segmentsOf(*rope);
                ASSERT_GE(segments.size(), 3u);
                const size_t cut = at == At::First    ? 0
                                   : at == At::Second ? 1
                                   : at == At::Middle ? segments.size() / 2
                                                      : segments.size() - 1;
                ASSERT_EQ(piecesOf(*rope), std::vector<int>(segments.size(), 0)) << "whole before the cut";
                engine::ComponentCallbacks::triggerEnter(*scissors, *segments[cut]->getComponent<engine::Collider>());
                runFor(0.25);
                ASSERT_FALSE(rope->Kesilebilir) << rope->object().name();
                // The far side is the segment's neighbour that its joint held: the next one for the
                // first segment, the one before for every other.
                const size_t far = cut == 0 ? 1 : cut - 1;
                std::vector<int> expected(segments.size());
                for (size_t i = 0; i < segments.size(); ++i) expected[i] = i >= std::max(cut, far) ? 1 : 0;
                const std::vector<int> pieces = piecesOf(*rope);
                std::vector<int> found(segments.size());
                for (size_t i = 0; i < segments.size(); ++i) found[i] = pieces[i] == pieces[0] ? 0 : 1;
                EXPECT_EQ(found, expected) << rope->object().name() << " cut at " << cut;
                EXPECT_NE(pieces[cut], pieces[far]) << rope->object().name() << " cut at " << cut;
                EXPECT_EQ(std::set<int>(pieces.begin(), pieces.end()).size(), 2u) << rope->object().name();
            }
        }
    }
}

// The restart button goes back to scene 0 and leaves the saved level as it was.
TEST_F(RescueScene, RestartReturnsWithoutAdvancing) {
    ASSERT_TRUE(play.start(RescueScenePlay::kDolphin, 7));
    runFor(0.5);
    play.tap("LevelCanvas/RestartButton");
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 7);
    EXPECT_EQ(app.scenes().currentBuildIndex(), 0);
}

}  // namespace
}  // namespace pawmend::testing
