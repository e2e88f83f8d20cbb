// The two tool effects: the blade trailing its razor, and the mask's late render queue.
#include "clinic/Blade.h"
#include "clinic/Masker.h"

#include <cmath>

#include "clinic/ClinicFixture.h"

namespace pawmend::testing {
namespace {

class BladeTest : public ClinicFixture {
protected:
    // Makes a fresh razor and a blade that follows it. The blade starts with a turn of 30 degrees
    // about z, so a test can tell a turn that was kept from one that was reset.
    void place(engine::vec3 razorAt) {
        razor = &object("Razor", nullptr, razorAt);
        blade = &object("Blade");
        blade->transform().setEulerAngles({0, 0, 30});
        blade->addComponent<Blade>()->razor = razor;
    }
    bool finite(engine::quat q) const {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }
    engine::SceneObject* razor = nullptr;
    engine::SceneObject* blade = nullptr;
};

TEST_F(BladeTest, ClosesInOnAStillRazorFrameByFrameAndTiltsAwayFromIt) {
    place({0, 1, 1});
    frames(1);  // a tween shows its start values on its first frame
    float distance = glm::length(razor->transform().position() - blade->transform().position());
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const float now = glm::length(razor->transform().position() - blade->transform().position());
        // The distance has to shrink on each of the 30 frames, and it is still above zero
        // afterwards: the blade trails the razor without reaching it.
        EXPECT_LT(now, distance);
        distance = now;
    }
    EXPECT_GT(distance, 0.0f);
    // With the razor towards (0, 1, 1), the up axis is the opposite direction at length 1, about
    // (0, -0.71, -0.71).
    EXPECT_TRUE(near(blade->transform().up(), glm::normalize(engine::vec3(0, -1, -1))));
}

TEST_F(BladeTest, IgnoresTheXOfTheDirection) {
    place({3, 0, 1});
    frames(1);
    // The direction (3, 0, 1) loses its x and becomes (0, 0, 1), which turned round is (0, 0, -1).
    EXPECT_TRUE(near(blade->transform().up(), {0, 0, -1}));
}

TEST_F(BladeTest, KeepsItsTurnWhenTheUpAxisWouldBeZero) {
    // One razor is off along x only and the other has no offset at all. Both leave a zero
    // direction once x is dropped, and normalising that would put NaN into the rotation.
    for (engine::vec3 razorAt : {engine::vec3(2, 0, 0), engine::vec3(0, 0, 0)}) {
        SCOPED_TRACE(razorAt.x);
        place(razorAt);
        const engine::quat before = blade->transform().rotation();
        frames(3);
        EXPECT_TRUE(finite(blade->transform().rotation()));
        EXPECT_TRUE(sameRotation(blade->transform().rotation(), before));
        razor->destroy();
        blade->destroy();
        frames(1);
    }
}

TEST_F(ClinicFixture, MaskersGetOwnMaterialsAtQueue3002AndLeaveTheSharedOne) {
    auto shared = std::make_shared<engine::Material>("Mask");
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    for (const char* name : {"MaskA", "MaskB"}) {
        engine::SceneObject& mask = object(name);
        renderers.push_back(skinned(mask, 0.0f));
        renderers.back()->setSharedMaterial(shared);
        mask.addComponent<Masker>();
    }
    frames(1);
    EXPECT_EQ(renderers[0]->material()->renderQueue(), 3002);
    EXPECT_EQ(renderers[1]->material()->renderQueue(), 3002);
    // Each renderer has a material of its own, and the shared one keeps its queue, so other
    // objects drawn with it are not moved to the late queue.
    EXPECT_NE(renderers[0]->material(), renderers[1]->material());
    EXPECT_EQ(shared->renderQueue(), engine::kRenderQueueOpaque);
}

}  // namespace
}  // namespace pawmend::testing
