// The tailor scene file itself: reached from the clinic's button, its set pieces building and
// playing out by themselves (the banner cut apart by the gliding scissors, the towel opening, the
// fringe and the tags hanging, the turntable spinning, the camera moving in), and the shirt cut
// along its three paths by a finger held down, with the finish panel and its buttons.
#include <gtest/gtest.h>

#include <string>

#include "TailorScenePlay.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"
#include "platform/render/Camera.h"
#include "rescue/JointAyar.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

class TailorScene : public TestApp {
protected:
    TailorScene() : play(app) {}

    engine::Transform& at(const std::string& path) {
        engine::SceneObject* object = play.find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform() : app.createObject("missing").transform();
    }
    std::string bannerPiece(int row, int column) {
        return "Rail/Banner/Column" + std::to_string(column) + "/" +
               (row == kOrtaRow ? std::string("Orta") : "P" + std::to_string(row) + "_" + std::to_string(column));
    }
    static constexpr int kColumns = 6, kRows = 7, kOrtaRow = 3;

    TailorScenePlay play;
};

TEST_F(TailorScene, TheClinicsButtonOpensItAndItsBackButtonReturnsWithTheLevelKept) {
    std::string problem;
    ASSERT_TRUE(app.scenes().openBuildList(std::string(PAWMEND_SOURCE_DIR) + "/scenes/build.json", &problem))
        << problem;
    PrefManager::SetCurrentLevel(3);
    ASSERT_TRUE(app.scenes().loadNow(0, &problem)) << problem;
    frames(2);
    play.tap("Canvas/TailorButton");
    ASSERT_EQ(app.scenes().currentSceneName(), "tailor");
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 3);
    frames(1);
    play.tap("Canvas/BackButton");
    EXPECT_EQ(app.scenes().currentSceneName(), "clinic");
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 3);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

// Without a touch: the camera moves in, the builders have run, and the set pieces play out.
TEST_F(TailorScene, ItsSetPiecesBuildThemselvesAndPlayOut) {
    engine::PhysicsWorld::of(app).setGravity({0, -78.48f, 0});  // as the rope scene leaves it
    ASSERT_TRUE(play.start());
    EXPECT_EQ(engine::PhysicsWorld::of(app).gravity(), vec3(0, -6, 0));

    // The banner, tuned: every piece let go, with one spring fewer at the bottom left (the one that
    // held on to nothing), and a seamless patch on each middle piece.
    auto* tuner = play.find("Rail/Banner")->getComponent<JointAyar>();
    ASSERT_NE(tuner, nullptr);
    EXPECT_EQ(tuner->ortalar.size(), static_cast<size_t>(kColumns));
    EXPECT_EQ(tuner->unconnecteds.size(), 1u);
    frames(1);
    EXPECT_EQ(play.find(bannerPiece(6, 0))->getComponents<engine::SpringJoint>().size(), 1u)
        << "its right neighbour only";
    for (int c = 0; c < kColumns; ++c) {
        engine::SceneObject& middle = *play.find(bannerPiece(kOrtaRow, c));
        EXPECT_FALSE(middle.getComponent<engine::Rigidbody>()->isKinematic);
        ASSERT_EQ(middle.transform().childCount(), 1u);
        EXPECT_EQ(middle.transform().child(0)->object().name(), "SeamPatch");
    }
    EXPECT_TRUE(play.find("Rail/Towel/Bone_0_0")->getComponent<engine::Rigidbody>()->isKinematic)
        << "folded until 0.5 s";

    play.runFor(0.7);
    engine::Camera* camera = engine::Camera::main(app);
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(glm::length(camera->transform().position() - at("CameraAnchor").position()), 1e-3f);
    EXPECT_FALSE(play.find("Rail/Towel/Bone_0_0")->getComponent<engine::Rigidbody>()->isKinematic) << "opened";

    const engine::quat turntableAt = at("Turntable").rotation();
    play.runFor(8.0);
    // The fabric scissors have crossed the banner: no middle piece is left, the rows below them
    // lie on the floor behind the table, the rows above still hang from the bar.
    for (int c = 0; c < kColumns; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(play.find(bannerPiece(kOrtaRow, c)), nullptr);
        EXPECT_LT(at(bannerPiece(kRows - 1, c)).position().y, -2.0f);
        EXPECT_GT(at(bannerPiece(0, c)).position().y, 1.2f);
        EXPECT_LT(glm::length(at(bannerPiece(2, c)).position() - at(bannerPiece(0, c)).position() - vec3(0, -0.24f, 0)),
                  0.1f);
    }
    // The towel hangs open below the rail, bent by its bones; the fringe hangs from its knots.
    const float rail = at("Rail").position().y;
    EXPECT_LT(at("Rail/Towel/Bone_0_1/Bone_1_1/Bone_2_1/Bone_3_1/Bone_4_1").position().y, rail - 0.6f);
    for (int k = 0; k < 5; ++k) {
        const std::string knot = "Rail/Scarf/Fringe/Knot" + std::to_string(k);
        EXPECT_LT(at(knot + "/Bead0/Bead1/Bead2/Bead3").position().y, at(knot).position().y - 0.15f) << knot;
    }
    // Every tag was let go by the tag scissors and hangs from its ring.
    for (int t = 0; t < 4; ++t) {
        const std::string tag = "Rail/Tag" + std::to_string(t);
        EXPECT_FALSE(play.find(tag)->getComponent<engine::Rigidbody>()->isKinematic) << tag;
        EXPECT_LT(at(tag + "/String/Label").position().y, at(tag).position().y - 0.15f) << tag;
    }
    const engine::quat turned = glm::angleAxis(glm::radians(30.0f * 8.0f), engine::kWorldUp) * turntableAt;
    EXPECT_GT(std::abs(glm::dot(at("Turntable").rotation(), turned)), 0.9999f);
    // The path scissors waited for a finger.
    MakasPAthFollowMech& cutter = *play.scissors();
    EXPECT_EQ(cutter.pathindex, 0);
    EXPECT_EQ(cutter.transform().position(),
              vec3(at("StartPoint").position().x, cutter.transform().position().y, at("StartPoint").position().z));
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(logs.count(engine::LogLevel::Warning), 0u);
}

// Held from the start to the end: each path in turn, each cut piece dropping away, then the
// finish panel with the perfect title; AGAIN starts afresh, BACK goes to the clinic.
TEST_F(TailorScene, AFingerHeldDownCutsTheShirtPathByPath) {
    ASSERT_TRUE(play.start());
    play.runFor(0.8);  // the camera has moved in
    MakasPAthFollowMech& cutter = *play.scissors();
    const struct {
        const char* path;
        const char* piece;
    } order[] = {{"PathLeftSleeve", "Garment/LeftSleeve"},
                 {"PathHem", "Garment/Hem"},
                 {"PathRightSleeve", "Garment/RightSleeve"}};
    play.press();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i].path);
        EXPECT_TRUE(play.shown(order[i].path));
        const vec3 piece = at(order[i].piece).position();
        int frames = 0;
        while (cutter.pathindex == i && frames++ < 600) play.frames(1);
        ASSERT_EQ(cutter.pathindex, i + 1);
        EXPECT_EQ(play.shown(order[i].path), i == 2) << "the next path is shown instead, if there is one";
        play.runFor(0.6);
        EXPECT_LT(at(order[i].piece).position().y, piece.y - 2.0f) << "dropped off the table";
    }
    EXPECT_TRUE(cutter.isFinishedCompletely);
    EXPECT_TRUE(cutter.isFinished);
    EXPECT_TRUE(cutter.isPerfectlyFinished);
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "Finished Completely"), 1u);
    play.lift();
    play.runFor(0.5);
    ASSERT_TRUE(play.shown("Canvas/FinishPanel"));
    EXPECT_EQ(play.text("Canvas/FinishPanel/Title"), "PERFECT CUT!");

    play.tap("Canvas/FinishPanel/AgainButton");
    ASSERT_EQ(app.scenes().currentSceneName(), "tailor");
    EXPECT_EQ(play.scissors()->pathindex, 0);
    EXPECT_FALSE(play.shown("Canvas/FinishPanel"));
    play.runFor(0.8);
    play.holdUntilFinished();
    play.lift();
    play.runFor(1.2);
    play.tap("Canvas/FinishPanel/BackButton");
    EXPECT_EQ(app.scenes().currentSceneName(), "clinic");
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 3) << "the saved level is left as it was";
}

// Lifting the finger stops the scissors where they are; pressing again goes on from there. A
// run with a lift in it is finished, but not perfectly.
TEST_F(TailorScene, LiftingStopsTheScissorsAndCostsThePerfectCut) {
    ASSERT_TRUE(play.start());
    play.runFor(0.8);
    MakasPAthFollowMech& cutter = *play.scissors();
    play.press();
    play.runFor(0.4);
    play.lift();
    play.frames(1);
    const vec3 stopped = cutter.transform().position();
    const engine::Transform* heading = cutter.currentNode.get();
    play.runFor(2.0);
    EXPECT_EQ(cutter.transform().position(), stopped);
    EXPECT_EQ(cutter.currentNode.get(), heading);
    EXPECT_FALSE(play.shown("PerfectFinisher"));
    play.holdUntilFinished();
    EXPECT_TRUE(cutter.isFinishedCompletely);
    EXPECT_TRUE(cutter.isFinished);
    EXPECT_FALSE(cutter.isPerfectlyFinished);
    play.runFor(1.1);
    EXPECT_EQ(play.text("Canvas/FinishPanel/Title"), "ALL CUT!");
}

}  // namespace
}  // namespace pawmend::testing
