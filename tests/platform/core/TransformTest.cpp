/*
 * Pins down the conventions of the engine's rotations and transform hierarchy: Euler order,
 * handedness, how a child's world placement follows from its parent's, what reparenting preserves,
 * and how setting one axis picks a whole rotation. The first test works on the quaternion
 * functions alone; the others build objects in the fixture's app and read them back through their
 * transforms. Steps within a test build on each other, so moving one can change the numbers
 * expected further down.
 */
#include <glm/gtc/epsilon.hpp>

#include "support/TestApp.h"

namespace {

using engine::quatFromEuler;
using engine::vec3;
using pawmend::testing::TestApp;

::testing::AssertionResult near(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    // Components are compared one by one with no wrap at 360, so angles of 359.9999 and 0 count as
    // different.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

using Transforms = TestApp;

TEST(EulerAngles, ApplyZThenXThenYAndReadBackInZeroTo360) {
    struct Case {
        vec3 degrees;
        vec3 readBack;
    };
    // X is the middle turn of the three, so the rows keep it within 90 degrees of zero; beyond
    // that the same rotation also has a triple with X inside that range, and the angles read back
    // could differ from those put in.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{30, 0, 0}, {30, 0, 0}},   {{0, 45, 0}, {0, 45, 0}},
        {{0, 0, 60}, {0, 0, 60}},   {{-30, 0, 0}, {330, 0, 0}}, {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}}, {{0, 370, 0}, {0, 10, 0}},  {{80, 200, 300}, {80, 200, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(engine::eulerFromQuat(quatFromEuler(c.degrees)), c.readBack, 1e-3f))
            << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z;
    }
    // Z is applied first, then X, then Y: +Z turned 90 about X points down, then 90 about Y points... down.
    const engine::quat q = quatFromEuler({90, 90, 0});
    // This tells the orders apart: with Y first, +Z would go to +X, which the turn about X leaves
    // alone, giving {1, 0, 0}.
    EXPECT_TRUE(near(q * vec3(0, 0, 1), {0, -1, 0}));
    // Left-handed: a positive turn about Y brings forward (+Z) toward right (+X).
    EXPECT_TRUE(near(quatFromEuler({0, 90, 0}) * vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(near(quatFromEuler({0, 0, 90}) * vec3(1, 0, 0), {0, 1, 0}));
}

TEST_F(Transforms, WorldAndLocalPlacementThroughAHierarchy) {
    engine::SceneObject& parent = app.createObject("parent");
    engine::SceneObject& child = app.createObject("child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});

    // Scale, then rotate, then move: {0, 0, 1} doubles to {0, 0, 2}, the quarter turn about Y
    // makes it {2, 0, 0}, and the parent's position brings it to {12, 0, 0}.
    EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(child.transform().lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near(child.transform().eulerAngles(), {0, 90, 0}, 1e-3f));

    // The same steps undone: the point is {0, 4, 0} from the parent, the turn about Y does not
    // affect it, and the scale halves it to {0, 2, 0}.
    child.transform().setPosition({10, 4, 0});
    EXPECT_TRUE(near(child.transform().localPosition(), {0, 2, 0}));
    child.transform().setEulerAngles({0, 0, 0});
    EXPECT_TRUE(near(child.transform().localEulerAngles(), {0, 270, 0}, 1e-3f));

    // Moving the parent moves the child and bumps its revision.
    const uint64_t before = child.transform().revision();
    parent.transform().setLocalPosition({0, 0, 0});
    EXPECT_GT(child.transform().revision(), before);
    EXPECT_TRUE(near(child.transform().position(), {0, 4, 0}));
}

TEST_F(Transforms, ReparentingKeepsWorldPlacementOrLocalValues) {
    engine::SceneObject& a = app.createObject("a");
    engine::SceneObject& b = app.createObject("b");
    engine::SceneObject& item = app.createObject("item");
    a.transform().setLocalPosition({5, 0, 0});
    b.transform().setLocalPosition({0, 3, 0});
    b.transform().setLocalEulerAngles({0, 0, 90});
    item.transform().setLocalPosition({1, 1, 1});

    ASSERT_TRUE(item.transform().setParent(&a.transform(), true));
    EXPECT_TRUE(near(item.transform().position(), {1, 1, 1}));
    EXPECT_TRUE(near(item.transform().localPosition(), {-4, 1, 1}));

    // The unchanged {-4, 1, 1} is now taken in b's space: the turn about Z gives {-1, -4, 1}, and
    // b's position makes the world position {-1, -1, 1}.
    ASSERT_TRUE(item.transform().setParent(&b.transform(), false));
    EXPECT_TRUE(near(item.transform().localPosition(), {-4, 1, 1}));
    EXPECT_TRUE(near(item.transform().position(), b.transform().transformPoint({-4, 1, 1})));

    EXPECT_FALSE(b.transform().setParent(&item.transform())) << "an object cannot become its own ancestor";
    ASSERT_TRUE(item.transform().setParent(nullptr, true));
    EXPECT_EQ(app.rootObjects().back(), &item);
    EXPECT_TRUE(near(item.transform().position(), b.transform().transformPoint({-4, 1, 1})));
}

TEST_F(Transforms, ChildOrderAndSiblingIndex) {
    engine::SceneObject& root = app.createObject("root");
    engine::SceneObject& first = app.createObject("first", &root);
    engine::SceneObject& second = app.createObject("second", &root);
    engine::SceneObject& third = app.createObject("third", &root);
    EXPECT_EQ(root.transform().child(1), &second.transform());
    third.transform().setSiblingIndex(0);
    EXPECT_EQ(root.transform().child(0), &third.transform());
    EXPECT_EQ(first.transform().siblingIndex(), 1u);
    EXPECT_EQ(app.findObject("root/second"), &second);
    EXPECT_EQ(app.findObject("root/missing"), nullptr);
    EXPECT_EQ(second.path(), "root/second");
}

TEST_F(Transforms, SettingAxes) {
    engine::SceneObject& object = app.createObject("o");
    engine::Transform& t = object.transform();

    t.setUp({1, 0, 0});
    EXPECT_TRUE(near(t.up(), {1, 0, 0}));
    EXPECT_TRUE(near(t.forward(), {0, 0, 1})) << "the shortest rotation from world up leaves forward alone";

    t.setForward({1, 0, 0});
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.up(), {0, 1, 0})) << "look rotation keeps world up";
    EXPECT_TRUE(near(t.right(), {0, 0, -1}));

    t.setForward({0, 1, 0});  // straight up: still a valid rotation
    EXPECT_TRUE(near(t.forward(), {0, 1, 0}));

    t.setRight({0, 1, 0});
    EXPECT_TRUE(near(t.right(), {0, 1, 0}));

    // Kept to compare by dot product: for unit quaternions 1 means the same one, while a negated
    // quaternion, though the same rotation, would give -1 and fail.
    const engine::quat before = t.rotation();
    t.setUp({0, 0, 0});
    t.setForward({0, 0, 0});
    EXPECT_FLOAT_EQ(glm::dot(before, t.rotation()), 1.0f) << "a zero vector leaves the rotation unchanged";

    // Opposite vectors have a zero cross product and so give no axis for a shortest rotation; the
    // test fixes only the resulting up and leaves forward and right open.
    t.setUp({0, -1, 0});  // opposite of world up
    EXPECT_TRUE(near(t.up(), {0, -1, 0}));
}

}  // namespace
