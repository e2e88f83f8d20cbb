/*
 * Checks which contact callbacks reach components, and how often. ContactRecorder components count
 * what arrives on either side of a pair while the tests move bodies and run the simulation. A
 * trigger is expected to report one enter per entry, whereas a solid contact reports a stay on
 * every fixed step, even for a body at rest. Since contacts are found during steps, the tests run
 * some time after each change before reading a counter.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

// Counts fixed steps, to compare with the collision-stay count.
class StepCounter final : public engine::Component {
public:
    int steps = 0;

protected:
    void onPhysicsStep() override { ++steps; }
};

TEST_F(PhysicsTest, TriggerEnterOncePerEntry) {
    world().setGravity(vec3(0.0f));
    engine::BoxCollider& volume = box("Volume", {0, 0, 0}, vec3(2.0f));
    volume.isTrigger = true;
    auto* volumeRecorder = volume.object().addComponent<ContactRecorder>();
    engine::SphereCollider& ball = sphere("Ball", {5, 0, 0}, 0.25f);
    // Kinematic, so the ball stays exactly where the test puts it.
    body(ball).isKinematic = true;
    auto* ballRecorder = ball.object().addComponent<ContactRecorder>();

    runFor(0.2);
    EXPECT_EQ(volumeRecorder->triggerEnters, 0);
    ball.transform().setPosition({0.5f, 0, 0});
    runFor(0.5);
    EXPECT_EQ(volumeRecorder->triggerEnters, 1) << "once while it stays inside";
    EXPECT_EQ(ballRecorder->triggerEnters, 1) << "both sides hear of it";
    EXPECT_EQ(volumeRecorder->lastTriggerOther, "Ball");
    EXPECT_EQ(volumeRecorder->collisionStays, 0) << "a trigger does not collide";

    // The run after this move is needed: both resting places, x = 0.5 and x = -0.5, lie inside the
    // volume, and without a step in between the world would never see the ball outside.
    ball.transform().setPosition({5, 0, 0});
    runFor(0.2);
    ball.transform().setPosition({-0.5f, 0, 0});
    runFor(0.2);
    EXPECT_EQ(volumeRecorder->triggerEnters, 2) << "again after leaving and coming back";

    ball.setEnabled(false);
    runFor(0.1);
    ball.setEnabled(true);
    runFor(0.1);
    EXPECT_EQ(volumeRecorder->triggerEnters, 3) << "a collider switched back on enters anew";
}

// With eight times the usual 9.81 the ball crosses quickly, yet the entry must be counted, and
// once only. The volume spans y = 0.5 to 1.5 and the ball comes to rest with its top at 0.4, so it
// ends up outside.
TEST_F(PhysicsTest, DynamicBodyFallingThroughATriggerEntersOnce) {
    world().setGravity({0, -78.48f, 0});
    floor();
    engine::BoxCollider& volume = box("Volume", {0, 1, 0}, {4, 1, 4});
    volume.isTrigger = true;
    auto* recorder = volume.object().addComponent<ContactRecorder>();
    body(sphere("Ball", {0, 6, 0}, 0.2f));
    runFor(1.0);
    EXPECT_EQ(recorder->triggerEnters, 1);
}

TEST_F(PhysicsTest, CollisionStayEveryStepWhileTouching) {
    world().setGravity({0, -78.48f, 0});
    floor();
    engine::BoxCollider& crate = box("Crate", {0, 0.5f, 0});
    body(crate, 2.0f);
    auto* recorder = crate.object().addComponent<ContactRecorder>();
    // Added before any step has run, like the crate's recorder, so the two totals can be compared
    // directly later on.
    auto* floorRecorder = app.findObject("Floor")->addComponent<ContactRecorder>();
    runFor(0.5);  // settles
    auto* counter = app.createObject("Counter").addComponent<StepCounter>();
    const int staysBefore = recorder->collisionStays;
    // Both baselines are taken after this frame, so the comparison uses differences and does not
    // depend on when the counter began to count.
    frames(1);  // the counter's first step
    const int firstStep = counter->steps;
    const int staysAtFirst = recorder->collisionStays;
    runFor(3.0);  // long enough for the body to fall asleep
    EXPECT_GT(staysBefore, 0);
    // One stay per fixed step, with none missing once the body sleeps.
    EXPECT_EQ(recorder->collisionStays - staysAtFirst, counter->steps - firstStep);
    EXPECT_EQ(floorRecorder->collisionStays, recorder->collisionStays) << "the floor hears of it too";
    EXPECT_EQ(recorder->lastCollision.object, app.findObject("Floor"));
    EXPECT_NEAR(recorder->lastCollision.normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
    EXPECT_EQ(floorRecorder->lastCollision.rigidbody, crate.attachedRigidbody());

    crate.transform().setPosition({0, 10, 0});
    // Keeps the lifted crate from falling back onto the floor.
    crate.attachedRigidbody()->isKinematic = true;
    runFor(0.2);
    // Read only after some steps apart, so a last stay around the move does not count against the
    // check.
    const int staysApart = recorder->collisionStays;
    runFor(0.2);
    EXPECT_EQ(recorder->collisionStays, staysApart) << "none once apart";
}

}  // namespace
}  // namespace pawmend::testing
