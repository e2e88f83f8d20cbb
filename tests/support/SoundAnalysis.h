#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace pawmend::testing {

inline constexpr int kSoundRate = 48000;

// The strength of one frequency in `samples` (Goertzel): the amplitude of a sine at `hz` that would
// give the same power, so a full-scale sine reads about 1.
inline double toneLevel(std::span<const float> samples, double hz) {
    if (samples.empty()) return 0.0;
    const double w = 2.0 * 3.14159265358979323846 * hz / kSoundRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

// The energy-weighted mean of the frequencies from 100 Hz to 12 kHz (in 100 Hz steps): where a
// sound's weight lies, low or high.
inline double spectralCentre(std::span<const float> samples) {
    double weighted = 0.0, total = 0.0;
    for (double hz = 100.0; hz <= 12000.0; hz += 100.0) {
        const double level = toneLevel(samples, hz);
        weighted += level * level * hz;
        total += level * level;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

inline double rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline float peak(std::span<const float> samples) {
    float largest = 0.0f;
    for (float x : samples) largest = std::max(largest, std::fabs(x));
    return largest;
}

// A 16-bit mono WAV file as written by the sound file (-1 to 1); empty when it is not one.
struct WavSound {
    int rate = 0;
    std::vector<float> samples;
    int largest = 0;  // the largest magnitude of a raw sample (32768 at most)
};

inline WavSound readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavSound sound;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0) return sound;
    auto little = [&](size_t at, int count) {
        uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return value;
    };
    if (little(20, 2) != 1 || little(22, 2) != 1 || little(34, 2) != 16) return sound;
    sound.rate = static_cast<int>(little(24, 4));
    const size_t count = std::min<size_t>(little(40, 4), bytes.size() - 44) / 2;
    sound.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto raw = static_cast<int16_t>(little(44 + 2 * i, 2));
        sound.largest = std::max(sound.largest, std::abs(static_cast<int>(raw)));
        sound.samples[i] = static_cast<float>(raw) / 32768.0f;
    }
    return sound;
}

}  // namespace pawmend::testing
