// The gliding scissors: from the first frame they glide from node to node, a tenth of the way per
// tenth of a second, come to rest at the last node (never looking past it), and let go the pieces
// carrying MainJoints that they touch.
#include "rescue/MakasPath3d.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rescue/MainJoints.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

class GlidingScissors : public RescueTest {
protected:
    MakasPath3d& glider(const std::vector<vec3>& nodes, bool setFirstNode = true) {
        engine::SceneObject& path = app.createObject("Glide");
        for (vec3 node : nodes) app.createObject("Node", &path).transform().setPosition(node);
        engine::SceneObject& scissors = app.createObject("Makas3d");
        auto* made = scissors.addComponent<MakasPath3d>();
        made->paths.emplace_back(&path.transform());
        if (setFirstNode && !nodes.empty()) made->currentNode = path.transform().child(0);
        return *made;
    }
};

TEST_F(GlidingScissors, TheyGlideFromTheFirstFrameAndRestAtTheLastNode) {
    MakasPath3d& scissors = glider({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    engine::Transform& path = *scissors.paths[0];
    frames(1);  // on the first node: the second is next, and a sixth of the way is made
    EXPECT_EQ(scissors.nextNode, 1);
    EXPECT_NEAR(scissors.transform().position().y, 10.0f / 60.0f, 1e-5f);
    runFor(3.0);
    EXPECT_EQ(scissors.currentNode.get(), path.child(2));
    EXPECT_LT(glm::length(scissors.transform().position() - vec3(1, 1, 0)), 0.01f);
    runFor(2.0);  // at the end: resting, with nothing past the last node to head for
    EXPECT_EQ(scissors.currentNode.get(), path.child(2));
    EXPECT_EQ(scissors.nextNode, 3);
    EXPECT_LT(glm::length(scissors.transform().position() - vec3(1, 1, 0)), 1e-4f);
}

TEST_F(GlidingScissors, WithoutAPathTheyStayPut) {
    for (bool emptyPath : {true, false}) {
        SCOPED_TRACE(emptyPath ? "a path without nodes" : "no current node");
        app.destroySceneObjectsNow();
        MakasPath3d& scissors = emptyPath ? glider({}) : glider({{1, 0, 0}}, false);
        scissors.transform().setPosition({0, 2, 0});
        frames(30);
        EXPECT_EQ(scissors.transform().position(), vec3(0, 2, 0));
    }
    MakasPath3d& noPaths = *app.createObject("Lone").addComponent<MakasPath3d>();
    noPaths.currentNode = &app.createObject("Somewhere").transform();
    noPaths.currentNode->setPosition({0, 0.005f, 0});
    runFor(1.0);  // it reaches its node, finds no path to go on with, and stays there
    EXPECT_LT(glm::length(noPaths.transform().position() - vec3(0, 0.005f, 0)), 1e-4f);
}

// Pieces carrying MainJoints are held still (kinematic) until the scissors pass; then they swing
// on their joints. Other bodies they touch are left alone.
TEST_F(GlidingScissors, TheyLetGoThePiecesWithMainJoints) {
    MakasPath3d& scissors = glider({{-1, 1, 0}, {1, 1, 0}});
    scissors.transform().setPosition({-1, 1, 0});
    scissors.object().addComponent<engine::Rigidbody>()->isKinematic = true;
    auto* blades = scissors.object().addComponent<engine::BoxCollider>();
    blades->isTrigger = true;
    blades->size = vec3(0.2f);

    engine::SceneObject& tag = app.createObject("Tag");
    tag.transform().setPosition({0.6f, 1, 0});
    tag.setActive(false);
    tag.addComponent<engine::Rigidbody>()->isKinematic = true;
    app.createObject("Tail", &tag).transform().setPosition({0.9f, 1, 0});
    tag.addComponent<MainJoints>();
    tag.setActive(true);

    engine::SceneObject& other = app.createObject("Other");
    other.transform().setPosition({0.3f, 1, 0});
    auto* otherBody = other.addComponent<engine::Rigidbody>();
    otherBody->isKinematic = true;
    other.addComponent<engine::BoxCollider>()->size = vec3(0.1f);

    frames(2);  // still far from it
    EXPECT_TRUE(tag.getComponent<engine::Rigidbody>()->isKinematic);
    runFor(3.0);
    EXPECT_FALSE(tag.getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(otherBody->isKinematic);
    EXPECT_LT(tag.findChild("Tail")->transform().position().y, 0.95f) << "swung down about the tag's joint";
}

}  // namespace
}  // namespace pawmend::testing
