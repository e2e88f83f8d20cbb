// The game's sound set: each clip as long as declared, within full scale, starting and ending
// without a step (loops without a seam), and sounding like what it names where numbers can say
// so: the clipper hums at 120 Hz, the snip and the shower are bright, the pops fall, the needle
// rises, the chime, the coin and the fanfare play their notes in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/SoundBank.h"
#include "shell/GameSounds.h"
#include "support/SoundAnalysis.h"

namespace {

using pawmend::testing::kSoundRate;
using pawmend::testing::peak;
using pawmend::testing::rms;
using pawmend::testing::spectralCentre;
using pawmend::testing::toneLevel;

class GameSoundsTest : public ::testing::Test {
protected:
    GameSoundsTest() {
        addGameSounds(bank);
        bank.prepare();
    }
    std::span<const float> clip(const char* name) const {
        const engine::ClipId id = bank.find(name);
        EXPECT_NE(id, engine::kNoClip) << name;
        return id == engine::kNoClip ? std::span<const float>() : bank.samples(id);
    }
    // The part of a clip from `from` to `to` seconds.
    std::span<const float> part(const char* name, double from, double to) const {
        const std::span<const float> all = clip(name);
        const size_t a = std::min(all.size(), static_cast<size_t>(from * kSoundRate));
        const size_t b = std::min(all.size(), static_cast<size_t>(to * kSoundRate));
        return all.subspan(a, b - a);
    }
    engine::SoundBank bank;
};

TEST_F(GameSoundsTest, EveryClipIsWithinFullScaleAndStartsAndEndsCleanly) {
    const char* names[] = {"clipper", "wipe",   "pop",     "gauze", "snip",    "tick",  "squish", "hiss",
                           "flea",    "needle", "syringe", "chime", "fanfare", "click", "coin"};
    ASSERT_EQ(bank.size(), std::size(names));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const engine::ClipId id = bank.find(name);
        ASSERT_NE(id, engine::kNoClip);
        const std::span<const float> s = bank.samples(id);
        ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(bank.seconds(id) * kSoundRate)));
        for (float x : s) ASSERT_TRUE(std::isfinite(x));
        const float top = peak(s);
        EXPECT_GT(top, 0.2f);
        EXPECT_LE(top, 0.95f);
        if (bank.loops(id)) {
            // The seam: from the last sample to the first no larger step than within the clip.
            float largestStep = 0.0f;
            for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
            EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.02f);
            EXPECT_LT(peak(s.last(96)), 0.01f * top + 1e-4f) << "the last 2 ms are silent";
        }
    }
}

TEST_F(GameSoundsTest, EachClipSoundsLikeWhatItNames) {
    // The clipper: a 120 Hz hum, stronger than any other low tone.
    const auto buzz = clip("clipper");
    for (double hz : {60.0, 90.0, 150.0, 180.0}) EXPECT_GT(toneLevel(buzz, 120.0), 3.0 * toneLevel(buzz, hz)) << hz;
    // Bright: the snip, the shower, the gauze's rustle; low-ish: the pop's plop and the wipe's brush.
    EXPECT_GT(spectralCentre(clip("snip")), 3000.0);
    EXPECT_GT(spectralCentre(clip("hiss")), 2500.0);
    EXPECT_GT(spectralCentre(clip("gauze")), 1500.0);
    EXPECT_LT(spectralCentre(clip("pop")), 1000.0);
    EXPECT_LT(spectralCentre(clip("wipe")), spectralCentre(clip("hiss")));
    // The shower is steady: no 50 ms of it is more than 3 dB off its whole level.
    const auto hiss = clip("hiss");
    for (size_t at = 0; at + 2400 <= hiss.size(); at += 2400) {
        const double level = rms(hiss.subspan(at, 2400)) / rms(hiss);
        EXPECT_GT(level, 0.7) << at;
        EXPECT_LT(level, 1.41) << at;
    }
    // The pops fall in pitch, the needle rises.
    EXPECT_GT(toneLevel(part("pop", 0.0, 0.01), 850.0), toneLevel(part("pop", 0.0, 0.01), 250.0));
    EXPECT_GT(toneLevel(part("pop", 0.06, 0.1), 220.0), toneLevel(part("pop", 0.06, 0.1), 850.0));
    EXPECT_GT(toneLevel(part("flea", 0.0, 0.008), 2500.0), toneLevel(part("flea", 0.0, 0.008), 1000.0));
    EXPECT_GT(toneLevel(part("needle", 0.15, 0.19), 1900.0), toneLevel(part("needle", 0.15, 0.19), 600.0));
    // The notes, in order: the chime G5 then C6, the coin B5 then E6, the fanfare up C5 E5 G5 to C6.
    EXPECT_GT(toneLevel(part("chime", 0.0, 0.08), 784.0), 3.0 * toneLevel(part("chime", 0.0, 0.08), 1046.5));
    EXPECT_GT(toneLevel(part("chime", 0.1, 0.3), 1046.5), toneLevel(part("chime", 0.1, 0.3), 784.0));
    EXPECT_GT(toneLevel(part("coin", 0.0, 0.06), 987.8), 3.0 * toneLevel(part("coin", 0.0, 0.06), 1318.5));
    EXPECT_GT(toneLevel(part("coin", 0.1, 0.3), 1318.5), 3.0 * toneLevel(part("coin", 0.1, 0.3), 987.8));
    const double notes[] = {523.25, 659.25, 783.99};
    for (int n = 0; n < 3; ++n) {
        const auto window = part("fanfare", n * 0.12 + 0.01, n * 0.12 + 0.11);
        for (int other = 0; other < 3; ++other) {
            if (other == n) continue;
            EXPECT_GT(toneLevel(window, notes[n]), toneLevel(window, notes[other])) << n << other;
        }
    }
    EXPECT_GT(toneLevel(part("fanfare", 0.5, 1.2), 1046.5), 0.05);
    // The short ones are short: a tick or a click is over within 30 ms.
    for (const char* name : {"tick", "click"}) EXPECT_LT(rms(part(name, 0.03, 0.05)), 0.01 * peak(clip(name))) << name;
}

}  // namespace
