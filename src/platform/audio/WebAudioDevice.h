#pragma once
#include "platform/audio/AudioDevice.h"

namespace engine {

// The voices on the browser's WebAudio, through a few lines of JavaScript of our own: one buffer
// per clip, a buffer source and a gain per started voice, one gain for everything. Browsers refuse
// sound before the player touches the page, so the audio context is made at the first touch (or
// click, or key); until then starts are let go, and once it runs `takeUnlocked` says so, and the
// pool starts whatever still sounds from where it has got to.
class WebAudioDevice final : public AudioDevice {
public:
    WebAudioDevice();

    void load(const SoundBank& bank) override;
    void start(int voice, ClipId clip, float gain, float pitch, bool loop, double offsetSeconds) override;
    void stop(int voice) override;
    void setPaused(bool paused) override;
    void setMasterGain(float gain) override;
    void vibrate(int milliseconds) override;
    bool takeUnlocked() override;
};

}  // namespace engine
