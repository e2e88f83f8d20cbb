/*
 * Runs a particle emitter on the CPU: each step ages and moves the live particles, drops the
 * expired ones, then works out how many new ones are due. The play clock and the fractional carry
 * decide that number, emit cuts it to the room left, and emitOne fills in each particle. New
 * particles join after the move, so they first move in the next step. Once a non-looping play is
 * over and the list is empty, the frame callback can end the object.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace engine {

void ParticleSystem::Describe(ClassInfo<ParticleSystem>& info) {
    info.assetField("material", &ParticleSystem::materialName, "material")
        .field("playOnStart", &ParticleSystem::playOnStart)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .atMost(kEmissionRateLimit)
        .field("emissionRateMultiplier", &ParticleSystem::emissionRateMultiplier)
        .atMost(kEmissionRateMultiplierLimit)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .atMost(static_cast<float>(kParticleLimit))
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("size", &ParticleSystem::size)
        .field("endSize", &ParticleSystem::endSize)
        .field("colour", &ParticleSystem::colour)
        .field("endColour", &ParticleSystem::endColour)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("gravity", &ParticleSystem::gravity)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("seed", &ParticleSystem::seed)
        .enumField("endAction", &ParticleSystem::endAction, Lifetime::endingNames())
        .operation("Play", &ParticleSystem::play);
}

// Calling this during a play does not restart it: the clock and carry are reset only when the
// system was stopped.
void ParticleSystem::play() {
    played_ = true;
    if (!playing_) {
        playTime_ = 0.0;
        emissionCarry_ = 0.0;
    }
    playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    // A negative budget counts as none.
    const int room = std::clamp(maxParticles, 0, kParticleLimit) - particleCount();
    // With 80 alive and maxParticles lowered to 50, room is -30 and the loop does not run; the
    // live particles stay.
    for (int i = 0; i < std::min(count, room); ++i) emitOne();
}

void ParticleSystem::emitOne() {
    if (!seeded_) {
        // Seeding waits for the first particle, so a seed set before then counts; later plays
        // continue the same random sequence.
        random_.setSeed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
        seeded_ = true;
    }
    // A direction within the cone around +Y, uniform over the cap's area.
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Equal steps in y cover equal areas of a sphere, so a linear y spreads directions evenly over
    // the cap.
    const float y = 1.0f - random_.value() * (1.0f - cosSpread);
    const float around = random_.value() * 6.2831853f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    vec3 direction(ring * std::cos(around), y, ring * std::sin(around));
    Particle particle;
    // The floor keeps simulate's age / lifetime from dividing by zero.
    particle.lifetime = std::max(lifetime, 1e-4f);
    particle.size = size;
    particle.colour = colour;
    if (worldSpace) {
        particle.position = transform().position();
        direction = transform().rotation() * direction;
    }
    particle.velocity = direction * speed;
    particles_.push_back(particle);
    ++totalEmitted_;
}

void ParticleSystem::simulate(double elapsed) {
    if (elapsed <= 0.0) return;
    const auto seconds = static_cast<float>(elapsed);
    const vec3 fall(0.0f, -gravity * seconds, 0.0f);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity += fall;
        particle.position += particle.velocity * seconds;
        const float t = std::min(particle.age / particle.lifetime, 1.0f);
        particle.size = size + (endSize - size) * t;
        particle.colour = glm::mix(colour, endColour, t);
    }
    // Expired particles go before emission, so their places are free in this same step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& particle) { return particle.age >= particle.lifetime; }),
                     particles_.end());
    if (!playing_) return;

    // Emit for the part of this step that is within the play's duration.
    double emitting = elapsed;
    // With duration 5, playTime_ 4.75 and a step of 0.5, only 0.25 seconds emit.
    if (!looping) emitting = std::clamp(static_cast<double>(duration) - playTime_, 0.0, elapsed);
    playTime_ += elapsed;
    const double rate = std::max(0.0, static_cast<double>(emissionRate) * static_cast<double>(emissionRateMultiplier));
    emissionCarry_ += rate * emitting;
    // The small addition counts a sum that rounding left just under a whole number; the carry is
    // then held at zero or above.
    const double whole = std::floor(emissionCarry_ + 1e-9);
    emissionCarry_ = std::max(0.0, emissionCarry_ - whole);
    // Capped first, because converting a double beyond int's range is undefined.
    emit(static_cast<int>(std::min(whole, 1e9)));
    if (!looping && playTime_ >= duration) playing_ = false;
}

void ParticleSystem::onEnabled() {
    if (playOnStart) play();
}

void ParticleSystem::onDisabled() { stop(true); }

void ParticleSystem::onFrame() {
    simulate(app().time().deltaTime());
    // A finished burst ends its object (once per play: a deactivated object plays anew when shown).
    if (endAction != ObjectEnding::Keep && played_ && !looping && !playing_ && particles_.empty()) {
        played_ = false;
        endObject(object(), endAction);
    }
}

}  // namespace engine
