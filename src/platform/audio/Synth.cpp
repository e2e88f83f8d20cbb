/*
 * Does the heavier work behind clip synthesis: filter coefficients, wave tables and finishing
 * passes that edit samples in place. The per-sample calls in the header only read what is computed
 * here.
 */
#include "platform/audio/Synth.h"

#include <algorithm>

namespace engine::synth {

// The limits keep the centre between 10 Hz and 21600 Hz and q at 0.05 or more, so the divisions
// stay finite.
void Biquad::tune(Kind kind, double hz, double q) {
    // In single precision (what the browser build's maths library has already), keeping 1 - cos w
    // accurate for low frequencies as 2 sin^2(w / 2).
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double half = std::sin(static_cast<float>(w / 2.0));
    const double alpha = std::sin(static_cast<float>(w)) / (2.0 * std::max(q, 0.05));
    const double c = 1.0 - 2.0 * half * half;
    const double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = b0;
            break;
        case Kind::HighPass:
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = b0;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares process a division for every sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

WaveTable::WaveTable(std::span<const float> harmonics) {
    for (int i = 0; i <= kSize; ++i) {
        double sum = 0.0;
        // The remainder keeps the angle within one period: harmonic 3 at i = 1000 uses 3000 % 2048
        // = 952. Entry kSize wraps to 0 and equals the first, which gives at() a right-hand
        // neighbour for the last interval.
        for (size_t k = 0; k < harmonics.size(); ++k)
            sum +=
                harmonics[k] * std::sin(static_cast<float>(
                                   2.0 * kPi * static_cast<double>((k + 1) * static_cast<size_t>(i) % kSize) / kSize));
        table_[i] = static_cast<float>(sum);
    }
}

const WaveTable& WaveTable::sine() {
    static const float one[] = {1.0f};
    static const WaveTable table(one);
    return table;
}

void fadeEnds(std::span<float> samples, double in, double out) {
    // Each fade gets at most half the clip, so the two never overlap in a short one.
    const size_t half = samples.size() / 2;
    const size_t first = std::min(half, static_cast<size_t>(samplesFor(in)));
    const size_t last = std::min(half, static_cast<size_t>(samplesFor(out)));
    for (size_t i = 0; i < first; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(first);
    for (size_t i = 0; i < last; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(last);
}

void normalise(std::span<float> samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // A silent or empty clip is left alone, avoiding a division by zero.
    if (largest <= 0.0f) return;
    const float gain = peak / largest;
    for (float& s : samples) s *= gain;
}

void foldLoop(std::span<float> samples, size_t overlap) {
    overlap = std::min(overlap, samples.size() / 2);
    const size_t length = samples.size() - overlap;
    // At i = 0 the result is purely samples[length], the natural successor of the loop's last
    // sample; the weight then shifts to the clip's own start.
    for (size_t i = 0; i < overlap; ++i) {
        const float in = static_cast<float>(i) / static_cast<float>(overlap);
        samples[i] = samples[i] * in + samples[length + i] * (1.0f - in);
    }
}

}  // namespace engine::synth
