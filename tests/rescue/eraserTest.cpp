/*
 * Checks how an eraser's falling budget sets the particle limit of the smoke it last touched. The
 * contact is raised by hand through triggerEnter, so no physics step decides when it happens and
 * times count from touch().
 */
#include "rescue/eraser.h"

#include "platform/render/ParticleSystem.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

class EraserTest : public RescueTest {
protected:
    EraserTest() {
        rubber = app.createObject("Eraser").addComponent<eraser>();
        engine::SceneObject& smoke = app.createObject("Smoke");
        smoke.addComponent<engine::BoxCollider>();
        particles = smoke.addComponent<engine::ParticleSystem>();
    }
    void touch() { engine::ComponentCallbacks::triggerEnter(*rubber, *particles->getComponent<engine::Collider>()); }

    eraser* rubber = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(EraserTest, TheBudgetOf50RunsOutTenSecondsAfterTheLastContactAndStaysAtZero) {
    runFor(1.0);
    EXPECT_EQ(particles->maxParticles, 1000) << "nothing touched yet";
    EXPECT_LT(rubber->tmp, 50.0f) << "the budget falls all the same";
    touch();
    EXPECT_EQ(rubber->temp_obj.get(), &particles->object());
    EXPECT_EQ(rubber->tmp, 50.0f);
    // The budget falls by 5 a second: 50 - 5 * 5 = 25.
    runFor(5.0);
    EXPECT_EQ(particles->maxParticles, 25);
    touch();  // starts again at 50
    runFor(9.5);
    // 9.5 s take 47.5 and leave 2.5, which gives a whole limit of 2.
    EXPECT_EQ(particles->maxParticles, 2);
    runFor(0.5);
    EXPECT_EQ(particles->maxParticles, 0);
    runFor(5.0);
    // The budget itself is not held at zero; only the limit derived from it is.
    EXPECT_LT(rubber->tmp, -20.0f);
    EXPECT_EQ(particles->maxParticles, 0) << "a negative budget counts as zero";
}

}  // namespace
}  // namespace pawmend::testing
