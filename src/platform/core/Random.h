#pragma once
#include <chrono>
#include <cstdint>
#include <random>

namespace engine {

// The engine's random generator (PCG32). Our own, rather than <random>'s distributions, so that
// the same seed draws the same numbers natively and in the browser build.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { setSeed(seed); }

    // A seed that differs from launch to launch, for front ends a person plays (the window, the
    // browser), so the dogs and animals are not drawn in the same order every time. Headless runs
    // keep the fixed default, so tests and automated play repeat exactly.
    static uint64_t freshSeed() {
        std::random_device device;
        const auto clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (uint64_t{device()} << 32 ^ device()) ^ clock;
    }

    // A seed derived from `seed` and a stream number (splitmix64 of both): nearby streams of one
    // seed, or one stream of nearby seeds, give unrelated draws.
    static constexpr uint64_t mixed(uint64_t seed, uint64_t stream) {
        uint64_t z = seed + (stream + 1) * 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    void setSeed(uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    uint32_t next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        // Rejection keeps the draw unbiased.
        const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
        uint64_t draw = next();
        while (draw >= limit) draw = next();
        return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
    }

    // A uniform float in [0, 1).
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    float range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * value();
    }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

}  // namespace engine
