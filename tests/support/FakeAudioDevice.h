/*
 * Lets tests check audio without sound hardware: calls through the device interface land in public
 * fields that a test reads directly, while setting unlockNow feeds an unlock back to the caller.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace pawmend::testing {

// A device that only writes down what it was told: which clip each voice sounds, paused or not,
// the master gain, the buzzes.
class FakeAudioDevice final : public engine::AudioDevice {
public:
    struct Voice {
        engine::ClipId clip = engine::kNoClip;  // kNoClip: silent
        float gain = 0.0f;
        float pitch = 0.0f;
        bool loop = false;
        double offset = 0.0;
    };

    void load(const engine::SoundBank& bank) override { clipsLoaded = static_cast<int>(bank.size()); }
    void start(int voice, engine::ClipId clip, float gain, float pitch, bool loop, double offsetSeconds) override {
        // A start on a busy voice replaces it with no entry in stops. at() throws for a voice
        // outside 0 to 15, before starts is touched.
        voices.at(static_cast<size_t>(voice)) = {clip, gain, pitch, loop, offsetSeconds};
        starts.push_back(voice);
    }
    void stop(int voice) override {
        voices.at(static_cast<size_t>(voice)) = {};
        stops.push_back(voice);
    }
    void setPaused(bool value) override { paused = value; }
    void setMasterGain(float gain) override { masterGain = gain; }
    void vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
    void advance(double seconds) override { secondsAdvanced += seconds; }
    bool takeUnlocked() override {
        // Reading clears the flag, so one unlock is reported once.
        const bool now = unlockNow;
        unlockNow = false;
        return now;
    }

    // The voices sounding `clip` now.
    int sounding(engine::ClipId clip) const {
        int count = 0;
        // advance() never ends a voice, so a non-looping clip counts until its voice is stopped or
        // restarted.
        for (const Voice& v : voices) count += v.clip == clip ? 1 : 0;
        return count;
    }

    std::vector<Voice> voices = std::vector<Voice>(16);
    std::vector<int> starts;
    std::vector<int> stops;
    std::vector<int> buzzes;
    // -1 means load() has not run, as an empty bank gives 0.
    int clipsLoaded = -1;
    bool paused = false;
    float masterGain = -1.0f;
    double secondsAdvanced = 0.0;
    bool unlockNow = false;
};

}  // namespace pawmend::testing
