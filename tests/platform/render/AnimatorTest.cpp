// Bool parameters pick the state; its pose is blended in linearly over the transition time.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TestApp.h"

namespace {

using engine::Animator;
using engine::AnimatorState;
using engine::SkinnedMeshRenderer;
using engine::vec3;
using pawmend::testing::TestApp;

// A dog whose body (first child) has blend shapes "sad" and "happy", and a head that turns:
// injured = sad 100 and the head down 40 degrees, healed = happy 100, idle = the rest pose.
class DogAnimator : public TestApp {
protected:
    // The hierarchy is Dog > Body > Head with the Animator on the dog, so the path "Body/Head" in
    // a state is read from the animator's own object. The tests then observe the pose from
    // outside, through the body's blend shape weights and the head's local rotation.
    DogAnimator() {
        engine::SceneObject& dog = app.createObject("Dog");
        engine::SceneObject& body = app.createObject("Body");
        body.transform().setParent(&dog.transform());
        engine::SceneObject& headObject = app.createObject("Head");
        headObject.transform().setParent(&body.transform());
        head = &headObject.transform();

        auto mesh = std::make_shared<engine::Mesh>();
        mesh->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        mesh->indices = {0, 1, 2};
        // The order of these two calls fixes the indices the tests use: sad is 0 and happy is 1.
        mesh->blendShapes.push_back({"sad", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {}});
        mesh->blendShapes.push_back({"happy", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {}});
        skinned = body.addComponent<SkinnedMeshRenderer>();
        skinned->setMesh(mesh);

        animator = dog.addComponent<Animator>();
        animator->addParameter("isInjured");
        animator->addParameter("isHealed");
        // Half a second for a full swing makes the expected numbers easy to derive: after 0.25 s a
        // channel has covered half its way.
        animator->transitionTime = 0.5f;
        animator->addState({"injured", {{"isInjured", true}}, {{"sad", -1, 100}}, {{"Body/Head", {40, 0, 0}}}});
        animator->addState({"healed", {{"isHealed", true}}, {{"happy", -1, 100}}, {}});
        // Idle has no conditions, so nothing about the parameters rules it out. The tests still
        // expect injured or healed whenever its parameter is true, and idle when neither is.
        animator->addState({"idle", {}, {}, {}});
    }
    // Reads the local rotation, in degrees, so the value compares directly with the 40 in the
    // injured state.
    float headPitch() const { return engine::eulerFromQuat(head->localRotation()).x; }

    Animator* animator = nullptr;
    SkinnedMeshRenderer* skinned = nullptr;
    engine::Transform* head = nullptr;
};

TEST_F(DogAnimator, StartsInTheStateThatHoldsAtOnce) {
    frames(1);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FALSE(animator->inTransition());
    EXPECT_FLOAT_EQ(skinned->blendShapeWeight(0), 0);
}

TEST_F(DogAnimator, PoseAfterHalfTheTransitionIsHalfway) {
    // This frame lets the animator settle in idle. The starting state is taken without a blend, so
    // setting the parameter before it would leave no transition to measure.
    frames(1);
    animator->setBool("isInjured", true);
    runFor(0.25);
    EXPECT_EQ(animator->currentState(), "injured");
    EXPECT_TRUE(animator->inTransition());
    // 0.25 s of 0.5 s is a factor of 0.5: sad goes from 0 to 100 and reads 50, the head goes from
    // 0 to 40 and reads 20.
    EXPECT_NEAR(skinned->blendShapeWeight(0), 50.0f, 0.01f);
    EXPECT_NEAR(headPitch(), 20.0f, 0.01f);
    runFor(0.25);
    EXPECT_FALSE(animator->inTransition());
    EXPECT_NEAR(skinned->blendShapeWeight(0), 100.0f, 0.01f);
    EXPECT_NEAR(headPitch(), 40.0f, 0.01f);
    // Running on well past the end shows that the weight neither overshoots nor falls back.
    runFor(1.0);
    EXPECT_NEAR(skinned->blendShapeWeight(0), 100.0f, 0.01f);
}

TEST_F(DogAnimator, FromInjuredToHealedChannelsTheNewStateLacksGoBackToRest) {
    frames(1);
    animator->setBool("isInjured", true);
    runFor(1.0);
    // Both parameters change before the next frame runs, so the animator goes straight from
    // injured to healed. A frame between the two calls would see neither set and head for idle.
    animator->setBool("isInjured", false);
    animator->setBool("isHealed", true);
    runFor(0.25);
    EXPECT_EQ(animator->currentState(), "healed");
    EXPECT_NEAR(skinned->blendShapeWeight(0), 50.0f, 0.01f);  // sad on its way out
    EXPECT_NEAR(skinned->blendShapeWeight(1), 50.0f, 0.01f);  // happy on its way in
    // Healed has no entry for the head, yet it must not stay at 40: halfway back to rest is 20.
    EXPECT_NEAR(headPitch(), 20.0f, 0.01f);
    runFor(0.25);
    EXPECT_NEAR(skinned->blendShapeWeight(0), 0.0f, 0.01f);
    EXPECT_NEAR(skinned->blendShapeWeight(1), 100.0f, 0.01f);
    EXPECT_NEAR(headPitch(), 0.0f, 0.01f);
}

TEST_F(DogAnimator, ATransitionInterruptedStartsFromWhereThePoseIs) {
    frames(1);
    animator->setBool("isInjured", true);
    runFor(0.25);  // sad at 50
    animator->setBool("isInjured", false);
    runFor(0.25);  // halfway from 50 back to 0
    EXPECT_EQ(animator->currentState(), "idle");
    // The new transition takes its full 0.5 s from the weight of 50, so half of it leaves 25.
    // Blending from the complete injured pose would give 50 here.
    EXPECT_NEAR(skinned->blendShapeWeight(0), 25.0f, 0.01f);
}

TEST_F(DogAnimator, AnUnknownParameterLogsAWarningAndChangesNothing) {
    frames(1);
    animator->setBool("isInjured", true);
    runFor(1.0);
    // The misspelling is deliberate. The value is false so that a call that reached isInjured
    // after all would end the injured state.
    animator->setBool("isInjurd", false);
    EXPECT_EQ(logs.count(engine::LogLevel::Warning, "no parameter \"isInjurd\""), 1u);
    EXPECT_TRUE(animator->getBool("isInjured"));
    // One whole transition time, enough for an unwanted change of state to show fully in the
    // weight.
    runFor(0.5);
    EXPECT_EQ(animator->currentState(), "injured");
    EXPECT_NEAR(skinned->blendShapeWeight(0), 100.0f, 0.01f);
}

TEST_F(DogAnimator, AZeroTransitionTimeJumps) {
    animator->transitionTime = 0.0f;
    frames(1);
    animator->setBool("isHealed", true);
    // A single frame must complete the change. The comparison below would also fail on a NaN from
    // dividing by the zero time.
    frames(1);
    EXPECT_FLOAT_EQ(skinned->blendShapeWeight(1), 100.0f);
}

}  // namespace
