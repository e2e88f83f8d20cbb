#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/Particle.h"
#include "platform/render/Renderer.h"
#include "platform/time/Lifetime.h"

namespace engine {

// Emits particles from its object's position in a cone around its up axis and moves them on game
// time, every frame. The simulation is on the CPU and deterministic: the same seed and the same
// frames give the same particles. Its material is drawn blended (a renderer decides how).
//
// Emission: `emissionRate` × `emissionRateMultiplier` particles per second while playing; the
// fraction left over carries to the next frame. No more than `maxParticles` are alive at once
// (and never more than kParticleLimit, whatever code sets); particles that would go beyond it are
// not emitted. Scene files may not give more than the limits below.
//
// A system that is not looping may end its object once its play is over and its last particle has
// gone (`endAction`: deactivate or destroy), so spawned bursts clean up after themselves. Its
// particles are drawn at its object's world scale: a tweened scale grows or shrinks them whether
// they move in the object's space or in the world's.
class ParticleSystem : public Renderer {
public:
    static constexpr int kParticleLimit = 10'000;
    static constexpr float kEmissionRateLimit = 10'000.0f;  // per second
    static constexpr float kEmissionRateMultiplierLimit = 100.0f;

    static void Describe(ClassInfo<ParticleSystem>& info);

    bool playOnStart = true;  // plays whenever it becomes enabled and active
    bool looping = true;
    float duration = 5.0f;  // seconds of emission per play when not looping
    float emissionRate = 10.0f;
    float emissionRateMultiplier = 1.0f;
    int maxParticles = 1000;
    float lifetime = 1.0f;
    float speed = 1.0f;
    float size = 0.1f;
    float endSize = 0.1f;
    Color colour{1.0f};
    Color endColour{1.0f, 1.0f, 1.0f, 0.0f};
    float spreadAngle = 25.0f;  // degrees from the up axis
    float gravity = 0.0f;       // downwards acceleration, units per second squared
    bool worldSpace = true;
    int seed = 1;
    ObjectEnding endAction = ObjectEnding::Keep;

    void play();
    // Stops emitting; live particles finish their lives unless `clear` is set.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    // Emits `count` particles now (within the maximum), whether playing or not.
    void emit(int count);
    void clear() { particles_.clear(); }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles emitted since the component was made.
    int64_t totalEmitted() const { return totalEmitted_; }

    // Advances by `seconds` of game time; the frame callback calls it with the frame's duration.
    void simulate(double seconds);

protected:
    // Showing the object starts a play-on-start system again; hiding it stops and clears it.
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void emitOne();

    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    bool playing_ = false;
    double playTime_ = 0.0;
    double emissionCarry_ = 0.0;
    bool played_ = false;  // a play began since the object was last enabled
    int64_t totalEmitted_ = 0;
};

}  // namespace engine
