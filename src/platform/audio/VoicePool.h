#pragma once
#include <array>
#include <cstdint>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundBank.h"

namespace engine {

// What to start in a voice. `handle` is the caller's name for it (never 0), for stopping it later.
struct VoiceStart {
    uint32_t handle = 0;
    ClipId clip = kNoClip;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int priority = 0;  // higher keeps its voice when the voices run out
};

// A fixed number of voices, each sounding one clip. It keeps time for them in game time: a voice
// that does not loop is over once its clip has played through at its pitch; a loop sounds until it
// is stopped. While paused no voice's time moves and the device is paused too. When every voice is
// busy, a new start takes the voice of the oldest sound of the lowest priority, unless the new
// sound's priority is lower still (then it is the one dropped). Nothing allocates after
// construction.
class VoicePool {
public:
    static constexpr int kVoices = 16;

    explicit VoicePool(const SoundBank& bank) : bank_(bank) {}

    // The device the voices sound on (nullptr: none; the pool keeps time all the same).
    void setDevice(AudioDevice* device);
    // False when the start was dropped (no voice could be had, or an unknown clip).
    bool start(const VoiceStart& start);
    void stop(uint32_t handle);
    void stopAll();
    bool sounding(uint32_t handle) const;
    // Moves every voice on by `seconds` of game time; voices that are over become free.
    void advance(double seconds);
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Starts every sounding voice on the device again, from where it has got to (after the device
    // was unlocked).
    void restartOnDevice();

    int soundingCount() const;
    // How far into its clip a sounding voice is, in seconds of the clip (pitch applied); -1 when
    // the handle is not sounding.
    double offsetOf(uint32_t handle) const;
    // Starts refused because every voice held a sound of a higher priority, and sounds cut off to
    // make room.
    int dropped() const { return dropped_; }
    int cutOff() const { return cutOff_; }

private:
    struct Voice {
        bool busy = false;
        VoiceStart sound;
        uint64_t order = 0;    // when it started, among all starts
        double elapsed = 0.0;  // seconds of game time since it started
        double length = 0.0;   // seconds of game time it lasts (its clip at its pitch)
    };
    int freeVoice();
    double clipOffset(const Voice& voice) const;

    const SoundBank& bank_;
    AudioDevice* device_ = nullptr;
    std::array<Voice, kVoices> voices_{};
    uint64_t starts_ = 0;
    int dropped_ = 0;
    int cutOff_ = 0;
    bool paused_ = false;
};

}  // namespace engine
