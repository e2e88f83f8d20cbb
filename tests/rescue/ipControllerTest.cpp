/*
 * Checks that the component turns its object about x once a frame by the target's z position in
 * degrees, and leaves it alone without a target.
 */
#include "rescue/ipController.h"

#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

TEST_F(RescueTest, IpControllerTurnsByTheTargetsDepthEveryFrameWhateverTheFrameLasts) {
    engine::SceneObject& target = app.createObject("Target");
    target.transform().setPosition({5, 1, 2.5f});
    target.transform().setLocalEulerAngles({15, 0, 0});
    engine::SceneObject& spinner = app.createObject("Rope");
    spinner.transform().setLocalEulerAngles({0, 30, 0});
    auto* spin = spinner.addComponent<ipController>();
    spin->Target = &target.transform();

    // Four frames and the long one make five turns of 2.5 degrees, 12.5 in all; before the fifth
    // the angle is 10.
    frames(4);
    app.frame(0.25);  // a long frame turns no further
    const engine::vec3 angles = spinner.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 12.5f, 1e-3f);
    EXPECT_NEAR(angles.y, 30.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spin->val, 2.5f);
    EXPECT_NEAR(spin->TransfX, 10.0f, 1e-3f) << "the angle before this frame's turn";
    EXPECT_NEAR(spin->TargetX, 15.0f, 1e-3f);

    // Three more turns would have brought the angle to 20.
    spin->Target = nullptr;
    frames(3);
    EXPECT_NEAR(spinner.transform().localEulerAngles().x, 12.5f, 1e-3f) << "no target, no turn";
}

}  // namespace
}  // namespace pawmend::testing
