#pragma once
#include "platform/audio/SoundBank.h"

namespace engine {

// What the voice pool plays through: OpenAL Soft natively (speakers, or its loopback device for a
// sound file), WebAudio in the browser, a fake in tests. Voices are numbered slots; the pool
// decides what each slot plays and when it is over, so a device only does as it is told. All
// calls come from the main thread, at the end of a game step.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Makes the bank's prepared clips playable; called before the first start.
    virtual void load(const SoundBank& bank) = 0;
    // Starts `clip` in `voice` (which is silent), `offsetSeconds` into the clip (at its own pitch;
    // within the clip's length).
    virtual void start(int voice, ClipId clip, float gain, float pitch, bool loop, double offsetSeconds) = 0;
    virtual void stop(int voice) = 0;
    // While paused nothing advances or sounds; the voices carry on from where they were.
    virtual void setPaused(bool paused) = 0;
    // The gain of everything (0 silences the game without stopping its voices).
    virtual void setMasterGain(float gain) = 0;
    // A short buzz of the phone, where there is one.
    virtual void vibrate(int /*milliseconds*/) {}
    // Called once per game step after the step's starts and stops: `seconds` of sound went by (a
    // loopback device renders that much).
    virtual void advance(double /*seconds*/) {}
    // True once, at the first call after the device became able to sound (a browser unlocks its
    // audio at the first touch): the pool then starts again whatever is still sounding, from where
    // it has got to, so nothing is lost and nothing that is over plays late.
    virtual bool takeUnlocked() { return false; }
};

}  // namespace engine
