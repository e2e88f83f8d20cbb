#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::synth {

// Every clip is mono at this rate: what the mixer and the sound file run at, so nothing is resampled.
inline constexpr int kSampleRate = 48000;
inline constexpr double kPi = 3.14159265358979323846;

// Seconds of sound as a number of samples.
// Rounds to the nearest sample (times are never negative; std::lround is not constexpr).
constexpr int samplesFor(double seconds) {
    return static_cast<int>(seconds * kSampleRate + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

// White noise from a small xorshift generator: the same seed gives the same clip on every build.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    // A value in [-1, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

// A second-order filter (the usual audio cookbook's low-pass, high-pass and band-pass). The band
// pass has a peak gain of 1 at its centre.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double hz, double q) { tune(kind, hz, q); }
    // Changes the frequency keeping the filter's state (a sweep).
    void tune(Kind kind, double hz, double q);
    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One period of a waveform, sampled finely and read with linear interpolation: cheap enough to
// make a whole set of clips in a few milliseconds.
class WaveTable {
public:
    static constexpr int kSize = 2048;
    // The sum of harmonics: `harmonics[k]` is the amplitude of harmonic k + 1.
    explicit WaveTable(std::span<const float> harmonics);
    static const WaveTable& sine();
    // The value at `phase` (in periods, from 0 to 1).
    float at(double phase) const {
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    float table_[kSize + 1];
};

// An oscillator on a wave table whose frequency may change from sample to sample (sweeps, vibrato).
class Oscillator {
public:
    explicit Oscillator(const WaveTable& table = WaveTable::sine()) : table_(&table) {}
    float next(double hz) {
        const float value = table_->at(phase_);
        phase_ += hz / kSampleRate;
        phase_ -= std::floor(phase_);
        return value;
    }

private:
    const WaveTable* table_;
    double phase_ = 0.0;
};

// An envelope sample by sample: a linear rise over `attack` seconds, then a fall by a factor e
// every `decay` seconds; `over` once it has fallen below -80 dB. (Built on products, not on
// exponentials: the browser's download carries no more of the maths library than it must.)
class Pluck {
public:
    Pluck(double attack, double decay)
        : rise_(attack > 0.0 ? 1.0 / (attack * kSampleRate) : 1.0), fall_(1.0 / (1.0 + 1.0 / (decay * kSampleRate))) {}
    float next() {
        const double now = value_;
        if (rising_) {
            value_ += rise_;
            if (value_ >= 1.0) {
                value_ = 1.0;
                rising_ = false;
            }
        } else {
            value_ *= fall_;
        }
        return static_cast<float>(now);
    }
    bool over() const { return !rising_ && value_ < 1e-4; }

private:
    double rise_, fall_;
    double value_ = 0.0;
    bool rising_ = true;
};

// A frequency gliding from `from` to `to` over `seconds`, then steady: quickly at first when it
// falls and slowly at first when it rises, as an exponential glide would.
inline double glide(double t, double from, double to, double seconds) {
    const double x = t >= seconds ? 1.0 : t / seconds;
    const double shape = to < from ? 1.0 - (1.0 - x) * (1.0 - x) : x * x;
    return from + (to - from) * shape;
}

// A smooth bump from 0 at `start` up to 1 and back to 0 at `start + length` (a raised cosine).
inline float swell(double t, double start, double length) {
    const double x = (t - start) / length;
    if (x <= 0.0 || x >= 1.0) return 0.0f;
    return 0.5f - 0.5f * std::cos(static_cast<float>(2.0 * kPi * x));
}

// Fades the first `in` and the last `out` seconds of a clip in and out, so that no clip starts or
// ends with a step (a click's own attack stays sharp with a short `in`).
void fadeEnds(std::span<float> samples, double in, double out);

// Scales the clip so that its largest sample has magnitude `peak`.
void normalise(std::span<float> samples, float peak);

// For a clip that loops: `samples` holds the loop and `overlap` samples more; the extra tail is
// cross-faded into the loop's start, so the seam is smooth. The first size - overlap samples are
// the loop.
void foldLoop(std::span<float> samples, size_t overlap);

}  // namespace engine::synth
