// Emission over game time: rate × multiplier particles per second, never more than the maximum
// alive, none while stopped; the simulation is deterministic.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TestApp.h"

namespace {

using engine::ParticleSystem;
using pawmend::testing::TestApp;

class Emission : public TestApp {
protected:
    // Made on an inactive object, like a scene load sets fields before any callback; the caller
    // activates it (activate()) after setting more fields, or the first frame does.
    ParticleSystem* makeSystem(float rate, float multiplier, int maximum, float lifetime) {
        engine::SceneObject& object = app.createObject("Spray");
        object.setActive(false);
        auto* system = object.addComponent<ParticleSystem>();
        pending.push_back(&object);
        system->emissionRate = rate;
        system->emissionRateMultiplier = multiplier;
        system->maxParticles = maximum;
        system->lifetime = lifetime;
        return system;
    }
    void activate() {
        for (engine::SceneObject* object : pending) object->setActive(true);
        pending.clear();
    }
    void frames(int count) {
        activate();
        TestApp::frames(count);
    }
    void runFor(double seconds) {
        activate();
        TestApp::runFor(seconds);
    }
    std::vector<engine::SceneObject*> pending;
};

TEST_F(Emission, CountsFollowRateTimesMultiplierUpToTheMaximum) {
    struct Case {
        float multiplier;
        int maximum;
        double seconds;
        int alive;
    };
    // A rate of 1 per second; particles live 10 s, so none die within these runs.
    const Case cases[] = {
        {0, 100000, 1.0, 0},        // multiplier 0: nothing
        {1, 100000, 3.0, 3},        // the plain rate
        {1000, 100000, 0.5, 500},   // multiplier 1000
        {2000, 100000, 0.5, 1000},  // multiplier 2000
        {1000, 300, 0.5, 300},      // capped by the maximum
        {2000, 0, 0.5, 0},          // a maximum of 0 keeps it empty
        {1000, -5, 0.5, 0},         // a negative maximum counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "multiplier " << c.multiplier << ", maximum " << c.maximum);
        ParticleSystem* system = makeSystem(1.0f, c.multiplier, c.maximum, 10.0f);
        runFor(c.seconds);
        EXPECT_EQ(system->particleCount(), c.alive);
        system->object().destroy();
        frames(1);
    }
}

TEST_F(Emission, ChangingTheMultiplierChangesTheRateFromThenOn) {
    ParticleSystem* system = makeSystem(1.0f, 0.0f, 100000, 100.0f);
    runFor(1.0);
    EXPECT_EQ(system->particleCount(), 0);
    system->emissionRateMultiplier = 1000;
    runFor(1.0);
    EXPECT_EQ(system->particleCount(), 1000);
    system->emissionRateMultiplier = 2000;
    runFor(0.5);
    EXPECT_EQ(system->particleCount(), 2000);
    system->emissionRateMultiplier = 0;
    runFor(1.0);
    EXPECT_EQ(system->particleCount(), 2000);
}

TEST_F(Emission, ParticlesDieAfterTheirLifetimeAndMakeRoom) {
    ParticleSystem* system = makeSystem(60.0f, 1.0f, 30, 1.0f);
    runFor(0.5);
    EXPECT_EQ(system->particleCount(), 30);  // full after half a second
    runFor(2.0);
    // Steady state: the first 30 died after 1 s, and emission refills up to the maximum.
    EXPECT_LE(system->particleCount(), 30);
    EXPECT_GT(system->totalEmitted(), 60);
    for (const engine::Particle& particle : system->particles()) EXPECT_LT(particle.age, particle.lifetime);
}

TEST_F(Emission, StopAndPlayAndATimeScaleOfZero) {
    ParticleSystem* system = makeSystem(60.0f, 1.0f, 1000, 0.5f);
    system->playOnStart = false;
    runFor(1.0);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());

    system->play();
    runFor(0.25);
    EXPECT_EQ(system->particleCount(), 15);
    app.time().setTimeScale(0.0);
    runFor(1.0);
    EXPECT_EQ(system->particleCount(), 15);  // frozen with game time
    app.time().setTimeScale(1.0);

    system->stop();
    runFor(1.0);
    EXPECT_EQ(system->particleCount(), 0);  // the live ones ran out
    system->emit(5);
    EXPECT_EQ(system->particleCount(), 5);
    system->stop(true);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(Emission, HidingClearsAndShowingPlaysAgain) {
    ParticleSystem* system = makeSystem(60.0f, 1.0f, 1000, 10.0f);
    runFor(0.5);
    EXPECT_EQ(system->particleCount(), 30);
    system->object().setActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    runFor(0.5);
    system->object().setActive(true);
    EXPECT_TRUE(system->isPlaying());
    runFor(0.25);
    EXPECT_EQ(system->particleCount(), 15);

    // Without play-on-start, showing it again does not start it.
    system->playOnStart = false;
    system->object().setActive(false);
    system->object().setActive(true);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(Emission, NotLoopingEmitsForItsDurationOnly) {
    ParticleSystem* system = makeSystem(10.0f, 1.0f, 1000, 100.0f);
    system->looping = false;
    system->duration = 2.0f;
    runFor(5.0);
    EXPECT_EQ(system->totalEmitted(), 20);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(Emission, TheSameSeedGivesTheSameParticles) {
    ParticleSystem* a = makeSystem(30.0f, 1.0f, 1000, 2.0f);
    ParticleSystem* b = makeSystem(30.0f, 1.0f, 1000, 2.0f);
    a->gravity = b->gravity = 9.8f;
    runFor(1.0);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 0);
    bool anyApart = false;
    for (int i = 0; i < a->particleCount(); ++i) {
        const auto index = static_cast<size_t>(i);
        EXPECT_EQ(a->particles()[index].position, b->particles()[index].position);
        anyApart = anyApart || a->particles()[index].position != a->particles()[0].position;
    }
    EXPECT_TRUE(anyApart);  // particles spread out rather than sitting on one point
}

// Values within the fields' lower bounds that would make a system allocate without limit (1e9 per
// second into a budget of twenty million took 1.7 GB in five frames) fail the scene load; the
// limits themselves load.
TEST_F(Emission, ASceneCannotAskForMoreParticlesThanTheLimits) {
    struct Case {
        const char* fields;
        const char* error;  // "" when the scene loads
    };
    const Case cases[] = {
        {R"("maxParticles": 20000000)", R"(field "maxParticles": must be at most 10000)"},
        {R"("emissionRate": 1e9)", R"(field "emissionRate": must be at most 10000)"},
        {R"("emissionRateMultiplier": 1e6)", R"(field "emissionRateMultiplier": must be at most 100)"},
        {R"("maxParticles": 10000, "emissionRate": 10000, "emissionRateMultiplier": 100)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string text = std::string(R"({"name": "x", "objects": [{"name": "Spray", "components": [)") +
                                 R"({"type": "ParticleSystem", )" + c.fields + "}]}]}";
        std::string error;
        const bool loaded = app.scenes().loadTextNow(text, "x.json", &error);
        if (*c.error == '\0') {
            EXPECT_TRUE(loaded) << error;
            frames(5);
            EXPECT_EQ(app.findObject("Spray")->getComponent<ParticleSystem>()->particleCount(), 10'000);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_NE(error.find(std::string(R"(x.json: object "Spray", component "ParticleSystem", )") + c.error),
                      std::string::npos)
                << error;
        }
    }
}

// Code is not held to the scene file's limits, so the system holds itself to the particle limit.
TEST_F(Emission, ASystemMadeByCodeStaysWithinTheParticleLimit) {
    ParticleSystem* system = makeSystem(1e9f, 1.0f, 20'000'000, 10.0f);
    frames(5);
    EXPECT_EQ(system->particleCount(), ParticleSystem::kParticleLimit);
    system->emit(1'000'000);
    EXPECT_EQ(system->particleCount(), ParticleSystem::kParticleLimit);
}

}  // namespace
