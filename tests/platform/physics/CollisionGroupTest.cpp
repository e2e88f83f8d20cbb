// Colliders of one collision group never touch or trigger each other; everything else about them
// (the floor, other groups, ray casts) is as without a group.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/PhysicsFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

// Drops one box onto another and reads the outcome from the upper one's height: 1.5 when it rests
// on the lower box, 0.5 when it has passed through and both lie on the floor. Group 0 means no
// group, so two boxes with 0 still collide.
TEST_F(PhysicsTest, BoxesOfOneCollisionGroupFallThroughEachOtherOntoTheFloor) {
    struct Case {
        const char* name;
        int lower, upper;
        bool setWhileFalling;  // the upper box's group is set after the first steps
        bool stacks;
    };
    // In the last case the upper value is not used: the box starts in group 0 and takes the lower
    // box's group during the fall.
    const Case cases[] = {
        {"no groups", 0, 0, false, true},
        {"one group", 1, 1, false, false},
        {"two groups", 1, 2, false, true},
        {"only the lower in a group", 1, 0, false, true},
        {"joined while falling", 3, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.destroyEverything();
        floor();
        engine::BoxCollider& lower = box("Lower", {0, 0.5f, 0});
        engine::BoxCollider& upper = box("Upper", {0, 3.0f, 0});
        lower.collisionGroup = c.lower;
        upper.collisionGroup = c.setWhileFalling ? 0 : c.upper;
        body(lower);
        body(upper);
        steps(4);
        // After four steps the upper box is still in the air, so the new group has to take effect
        // on a body already in the world, before first contact.
        if (c.setWhileFalling) upper.collisionGroup = c.lower;
        runFor(2.0);
        EXPECT_NEAR(lower.transform().position().y, 0.5f, 0.05f) << "on the floor";
        EXPECT_NEAR(upper.transform().position().y, c.stacks ? 1.5f : 0.5f, 0.05f);
    }
}

TEST_F(PhysicsTest, ATriggerIgnoresItsOwnGroupAndRaysSeeEveryGroup) {
    for (bool sameGroup : {false, true}) {
        SCOPED_TRACE(sameGroup ? "same group" : "other group");
        app.destroyEverything();
        engine::BoxCollider& zone = box("Zone", {0, 0, 0}, vec3(2.0f));
        zone.isTrigger = true;
        zone.collisionGroup = 5;
        auto* recorder = zone.object().addComponent<ContactRecorder>();
        engine::BoxCollider& falling = box("Falling", {0, 3, 0});
        falling.collisionGroup = sameGroup ? 5 : 6;
        body(falling);
        runFor(1.0);
        EXPECT_EQ(recorder->triggerEnters, sameGroup ? 0 : 1);
        // The zone's front face is at z = -1 and the falling box's at -0.5, so the ray meets the
        // zone first wherever the box is. It also shows that ray casts report triggers.
        const auto hit = world().raycast(vec3(0, 0, -10), {0, 0, 1});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &zone.object());
    }
}

}  // namespace
}  // namespace pawmend::testing
