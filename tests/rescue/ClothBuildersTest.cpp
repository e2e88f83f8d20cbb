// The cloth builders on small hierarchies: the joints and bodies MainJoints, Jointer, JointAyar
// and KumasRiggedVers make or change (counts, settings, connections, pinned pieces, removed
// joints), and how the pieces then hang or fall.
#include <string>
#include <vector>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/SpringJoint.h"
#include "platform/scene/SceneManager.h"
#include "rescue/JointAyar.h"
#include "rescue/Jointer.h"
#include "rescue/KumasRiggedVers.h"
#include "rescue/MainJoints.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::ConfigurableJoint;
using engine::JointMotion;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::SpringJoint;
using engine::vec3;

class ClothBuilders : public RescueTest {
protected:
    // A hierarchy from (name, parent index, position) rows; index -1 is a root. Inactive rows
    // are named with a leading "-".
    struct Row {
        std::string name;
        int parent;
        vec3 position;
    };
    std::vector<engine::SceneObject*> hierarchy(const std::vector<Row>& rows) {
        std::vector<engine::SceneObject*> made;
        for (const Row& row : rows) {
            const bool inactive = row.name.front() == '-';
            engine::SceneObject& object =
                app.createObject(inactive ? row.name.substr(1) : row.name,
                                 row.parent < 0 ? nullptr : made[static_cast<size_t>(row.parent)]);
            object.transform().setPosition(row.position);
            if (inactive) object.setActive(false);
            made.push_back(&object);
        }
        return made;
    }
    bool loadScene(const std::string& text) {
        std::string problem;
        const bool loaded = app.scenes().loadTextNow(text, "cloth.json", &problem);
        EXPECT_TRUE(loaded) << problem;
        return loaded;
    }
    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* object = app.findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : app.createObject("missing");
    }
    static size_t countOf(const engine::SceneObject& object, const std::string& kind) {
        if (kind == "joint") return object.getComponents<ConfigurableJoint>().size();
        if (kind == "spring") return object.getComponents<SpringJoint>().size();
        if (kind == "body") return object.getComponents<Rigidbody>().size();
        return object.getComponents<SphereCollider>().size();
    }
};

// MainJoints, when created: a joint (with the body it brings) and a 0.01 sphere on every active
// piece; below the own object each is joined to its parent with its turning locked.
TEST_F(ClothBuilders, MainJointsJoinEveryPieceToItsParent) {
    const auto pieces = hierarchy({{"Tag", -1, {0, 1, 0}},
                                   {"A", 0, {0.1f, 1, 0}},
                                   {"A1", 1, {0.2f, 1, 0}},
                                   {"B", 0, {-0.1f, 1, 0}},
                                   {"-Hidden", 0, {0, 0.9f, 0}}});
    pieces[0]->addComponent<MainJoints>();
    struct Expect {
        int piece, parent;  // parent -1: anchored in the world
    };
    for (Expect e : {Expect{0, -1}, Expect{1, 0}, Expect{2, 1}, Expect{3, 0}}) {
        const engine::SceneObject& piece = *pieces[static_cast<size_t>(e.piece)];
        SCOPED_TRACE(piece.name());
        ASSERT_EQ(countOf(piece, "joint"), 1u);
        EXPECT_EQ(countOf(piece, "body"), 1u);
        ASSERT_EQ(countOf(piece, "sphere"), 1u);
        EXPECT_FLOAT_EQ(piece.getComponent<SphereCollider>()->radius, 0.01f);
        const ConfigurableJoint& joint = *piece.getComponent<ConfigurableJoint>();
        const Rigidbody* parentBody =
            e.parent < 0 ? nullptr : pieces[static_cast<size_t>(e.parent)]->getComponent<Rigidbody>();
        EXPECT_EQ(joint.connectedBody.get(), parentBody);
        const JointMotion turning = e.parent < 0 ? JointMotion::Free : JointMotion::Locked;
        EXPECT_EQ(joint.angularXMotion, turning);
        EXPECT_EQ(joint.angularYMotion, turning);
        EXPECT_EQ(joint.angularZMotion, turning);
        EXPECT_EQ(joint.xMotion, JointMotion::Locked) << "linear motion keeps the joint's defaults";
        EXPECT_FALSE(piece.getComponent<Rigidbody>()->isKinematic);
    }
    EXPECT_EQ(countOf(*pieces[4], "joint") + countOf(*pieces[4], "body"), 0u) << "inactive pieces are left out";
}

// Jointer, before the first frame: direct children are fixed, pieces further down turn on joints,
// joined to a jointed parent or else held at their own place in the world.
TEST_F(ClothBuilders, JointerHangsChainsBelowFixedPieces) {
    const auto pieces = hierarchy({{"Rod", -1, {0, 2, 0}},
                                   {"Knot", 0, {0, 2, 0}},
                                   {"Thread1", 1, {0, 2, 0.1f}},
                                   {"Thread2", 2, {0, 2, 0.2f}},
                                   {"Knot2", 0, {0.5f, 2, 0}},
                                   {"Loose", 4, {0.5f, 2, 0.1f}},
                                   {"-Hidden", 0, {1, 2, 0}},
                                   {"Under", 6, {1, 2, 0.1f}}});
    auto* existing = pieces[3]->addComponent<Rigidbody>();  // a body of its own already: it is tuned, not doubled
    existing->mass = 0.3f;
    pieces[0]->addComponent<Jointer>();
    frames(1);

    struct Expect {
        int piece;
        bool fixed, jointed;
        int connectedTo;  // -1: the world
    };
    for (Expect e : {Expect{1, true, false, -1}, Expect{2, false, true, -1}, Expect{3, false, true, 2},
                     Expect{4, true, false, -1}, Expect{5, false, true, -1}}) {
        const engine::SceneObject& piece = *pieces[static_cast<size_t>(e.piece)];
        SCOPED_TRACE(piece.name());
        ASSERT_EQ(countOf(piece, "body"), 1u);
        const Rigidbody& body = *piece.getComponent<Rigidbody>();
        EXPECT_EQ(body.isKinematic, e.fixed);
        EXPECT_FLOAT_EQ(body.drag, 5.0f);
        EXPECT_FLOAT_EQ(body.angularDrag, 3.0f);
        ASSERT_EQ(countOf(piece, "sphere"), 1u);
        EXPECT_FLOAT_EQ(piece.getComponent<SphereCollider>()->radius, 0.005f);
        ASSERT_EQ(countOf(piece, "joint"), e.jointed ? 1u : 0u);
        if (!e.jointed) continue;
        const ConfigurableJoint& joint = *piece.getComponent<ConfigurableJoint>();
        EXPECT_EQ(joint.xMotion, JointMotion::Locked);
        EXPECT_EQ(joint.yMotion, JointMotion::Locked);
        EXPECT_EQ(joint.zMotion, JointMotion::Locked);
        EXPECT_EQ(joint.angularXMotion, JointMotion::Free);
        const Rigidbody* to =
            e.connectedTo < 0 ? nullptr : pieces[static_cast<size_t>(e.connectedTo)]->getComponent<Rigidbody>();
        EXPECT_EQ(joint.connectedBody.get(), to);
    }
    EXPECT_FLOAT_EQ(existing->mass, 0.3f);
    EXPECT_EQ(pieces[0]->components().size(), 1u) << "the own object gets nothing";
    EXPECT_EQ(countOf(*pieces[7], "body"), 0u) << "below an inactive piece: untouched";

    // Let go, each chain swings down about the first thread's place and hangs there.
    runFor(2.0);
    EXPECT_LT(glm::length(pieces[2]->transform().position() - vec3(0, 2, 0.1f)), 0.01f) << "held at its place";
    const vec3 below = pieces[3]->transform().position() - pieces[2]->transform().position();
    EXPECT_NEAR(glm::length(below), 0.1f, 0.01f);
    EXPECT_LT(below.y, -0.09f) << "hanging under it";
    EXPECT_EQ(pieces[1]->transform().position(), vec3(0, 2, 0)) << "the knot is fixed";
}

// JointAyar, before the first frame, on a small cloth: two pieces pinned by springs to a fixed
// rail outside the cloth, a middle piece "Orta" hanging from them by their springs, a spring that
// holds on to nothing, a loose piece with only such a spring, and an inactive piece. With
// spawnParca the middle piece gets a flat seamless copy.
const char* const kSpringCloth = R"({"name": "spring cloth",
  "templates": {"Seam": {"name": "Seam", "children": [{"name": "Thread"}]}},
  "objects": [
    {"name": "Rail", "position": [0, 2, 0], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.05}]},
    {"name": "Cloth", "position": [3, 5, 1], "components": [{"type": "JointAyar", "kumasSeamless": "Seam", "spawnParca": true}],
     "children": [
      {"name": "Left", "position": [-3.2, -3, -1], "components": [
        {"type": "Rigidbody", "isKinematic": true, "freezePositionX": true}, {"type": "SphereCollider", "radius": 0.05},
        {"type": "SpringJoint", "connectedBody": "Rail"}, {"type": "SpringJoint", "connectedBody": "Cloth/Orta"}]},
      {"name": "Right", "position": [-2.8, -3, -1], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.05},
        {"type": "SpringJoint", "connectedBody": "Rail"}, {"type": "SpringJoint", "connectedBody": "Cloth/Orta"},
        {"type": "SpringJoint"}]},
      {"name": "Orta", "position": [-3, -3.3, -1], "rotation": [0, 0, 30], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.05}]},
      {"name": "Loose", "position": [-3, -3.6, -1], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.05}, {"type": "SpringJoint"}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider"}, {"type": "SpringJoint", "spring": 7}]}]}]})";

TEST_F(ClothBuilders, JointAyarTunesTheSpringsRemovesTheUnconnectedAndLetsTheClothHang) {
    ASSERT_TRUE(loadScene(kSpringCloth));
    frames(1);
    auto* tuner = at("Cloth").getComponent<JointAyar>();
    ASSERT_NE(tuner, nullptr);
    ASSERT_EQ(tuner->ortalar.size(), 1u);
    EXPECT_EQ(tuner->ortalar[0].get(), &at("Cloth/Orta").transform());
    EXPECT_EQ(tuner->unconnecteds.size(), 2u) << "Right's second spring and Loose's";

    struct Expect {
        const char* piece;
        size_t springs;       // after the unconnected ones went
        bool tuned;           // it had a spring joint: drag, angular drag and a frozen turn about Y
        bool rotationFrozen;  // on all three axes (a middle piece)
    };
    for (Expect e : {Expect{"Cloth/Left", 2, true, false}, Expect{"Cloth/Right", 2, true, false},
                     Expect{"Cloth/Orta", 0, false, true}, Expect{"Cloth/Loose", 0, true, false}}) {
        SCOPED_TRACE(e.piece);
        engine::SceneObject& piece = at(e.piece);
        ASSERT_EQ(countOf(piece, "spring"), e.springs);
        for (SpringJoint* spring : piece.getComponents<SpringJoint>()) {
            EXPECT_FLOAT_EQ(spring->spring, 1000.0f);
            EXPECT_FLOAT_EQ(spring->damper, 100.0f);
            EXPECT_FLOAT_EQ(spring->maxDistance, 0.001f);
            EXPECT_FLOAT_EQ(spring->tolerance, 0.001f);
            EXPECT_FLOAT_EQ(spring->massScale, 5.0f);
            EXPECT_TRUE(spring->connectedBody);
        }
        const Rigidbody& body = *piece.getComponent<Rigidbody>();
        EXPECT_FALSE(body.isKinematic);
        EXPECT_FLOAT_EQ(body.drag, e.tuned ? 5.0f : 0.0f);
        EXPECT_FLOAT_EQ(body.angularDrag, e.tuned ? 20.0f : 0.05f);
        EXPECT_TRUE(body.freezeRotationY);
        EXPECT_EQ(body.freezeRotationX, e.rotationFrozen);
        EXPECT_EQ(body.freezeRotationZ, e.rotationFrozen);
        EXPECT_EQ(body.freezePositionX, e.piece == std::string("Cloth/Left")) << "what the scene froze stays frozen";
    }
    const SpringJoint& hidden = *app.findObject("Cloth")->transform().child(4)->object().getComponent<SpringJoint>();
    EXPECT_FLOAT_EQ(hidden.spring, 7.0f) << "inactive pieces are left as they are";
    EXPECT_TRUE(at("Rail").getComponent<Rigidbody>()->isKinematic) << "outside the cloth: still fixed";

    // The seamless copy: a child of the middle piece at its place, lying flat (world x 90).
    engine::Transform& middle = at("Cloth/Orta").transform();
    ASSERT_EQ(middle.childCount(), 1u);
    const engine::Transform& seam = *middle.child(0);
    EXPECT_EQ(seam.object().name(), "Seam");
    EXPECT_EQ(seam.localPosition(), vec3(0.0f));
    EXPECT_GT(std::abs(glm::dot(seam.rotation(), engine::quatFromEuler({90, 0, 0}))), 0.9999f);
    EXPECT_NE(seam.object().findChild("Thread"), nullptr);

    // Pinned by the rail, the cloth hangs: the springs hold the pieces near where they were (a few
    // hundredths lower, stretched by the weight); the loose piece falls away.
    const vec3 looseAtStart = at("Cloth/Loose").transform().position();
    runFor(1.0);
    struct Hanging {
        const char* piece;
        vec3 start;
    };
    for (Hanging h : {Hanging{"Cloth/Left", {-0.2f, 2, 0}}, Hanging{"Cloth/Right", {0.2f, 2, 0}},
                      Hanging{"Cloth/Orta", {0, 1.7f, 0}}}) {
        const vec3 now = at(h.piece).transform().position();
        EXPECT_LT(glm::length(now - h.start), 0.1f) << h.piece << " at " << now.x << ", " << now.y << ", " << now.z;
    }
    EXPECT_LT(at("Cloth/Loose").transform().position().y, looseAtStart.y - 1.0f) << "nothing holds it";
}

TEST_F(ClothBuilders, JointAyarWithoutSpawnParcaAddsNoPieces) {
    std::string text = kSpringCloth;
    text.replace(text.find("\"spawnParca\": true"), 18, "\"spawnParca\": false");
    ASSERT_TRUE(loadScene(text));
    frames(1);
    EXPECT_EQ(at("Cloth/Orta").transform().childCount(), 0u);
    EXPECT_FALSE(at("Cloth/Orta").getComponent<Rigidbody>()->freezeRotationX);
    EXPECT_EQ(at("Cloth").getComponent<JointAyar>()->ortalar.size(), 1u);
}

// KumasRiggedVers: 0.5 s after it starts every body of the cloth is let go and its sphere turns
// into a solid 0.01 one; a body with another collider is let go too, its collider left alone.
TEST_F(ClothBuilders, KumasRiggedVersOpensTheClothHalfASecondAfterItStarts) {
    const auto pieces = hierarchy({{"Rig", -1, {0, 1, 0}},
                                   {"Bone0", 0, {0, 1, 0}},
                                   {"Bone1", 1, {0, 0.8f, 0}},
                                   {"Boxed", 0, {0.3f, 1, 0}},
                                   {"-Hidden", 0, {0.6f, 1, 0}}});
    for (size_t i = 1; i < pieces.size(); ++i) {
        auto* body = pieces[i]->addComponent<Rigidbody>();
        body->isKinematic = true;
        if (pieces[i]->name() == "Boxed") {
            pieces[i]->addComponent<engine::BoxCollider>()->isTrigger = true;
        } else {
            auto* sphere = pieces[i]->addComponent<SphereCollider>();
            sphere->radius = 0.05f;
            sphere->isTrigger = true;
        }
    }
    pieces[0]->addComponent<KumasRiggedVers>();
    frames(30);  // 0.5 s after the first frame's start: not yet
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_TRUE(pieces[i]->getComponent<Rigidbody>()->isKinematic) << i;
    frames(1);
    for (int i : {1, 2}) {
        SCOPED_TRACE(pieces[static_cast<size_t>(i)]->name());
        EXPECT_FALSE(pieces[static_cast<size_t>(i)]->getComponent<Rigidbody>()->isKinematic);
        const SphereCollider& sphere = *pieces[static_cast<size_t>(i)]->getComponent<SphereCollider>();
        EXPECT_FLOAT_EQ(sphere.radius, 0.01f);
        EXPECT_FALSE(sphere.isTrigger);
    }
    EXPECT_FALSE(pieces[3]->getComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(pieces[3]->getComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_TRUE(pieces[4]->getComponent<Rigidbody>()->isKinematic) << "inactive: not part of the cloth now";
    const float before = pieces[2]->transform().position().y;
    frames(10);
    EXPECT_LT(pieces[2]->transform().position().y, before) << "falling";
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace pawmend::testing
