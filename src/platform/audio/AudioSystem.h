#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoicePool.h"
#include "platform/core/App.h"
#include "platform/core/Random.h"

namespace engine {

// How a sound is started.
struct PlayOptions {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int priority = 0;
    double delay = 0.0;  // seconds of game time before it starts
    int vibration = 0;   // milliseconds of phone buzz when it starts (0: none)
};

// The App's sound: the clips (`sounds()`), a pool of voices and the device they play on, the
// switches, and the phone's buzz. Game code and components call `play` (a start is queued: a few
// stores, no allocation, no device call); once per game step, at the end of the App's frame,
// the queue is played out, the voices move on by the step's game time and the device is told.
// So sound follows game time: with the time scale at 0, or the game hidden, every voice stands
// still and the device is paused; starts wait with it.
//
// Where it sounds is the front end's choice: nowhere (headless), the speakers (the window and the
// browser: the device is opened at the first sound; a machine without one plays silently and
// says so once), or a WAV file written in game time (--sound-file).
class AudioSystem final : public AppModule {
public:
    explicit AudioSystem(App& app);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    SoundBank& sounds() { return bank_; }
    const SoundBank& sounds() const { return bank_; }

    // ---- game code and components ----
    // Queues a start; its handle, or 0 when the clip is unknown or the step's queue is full.
    uint32_t play(ClipId clip, const PlayOptions& options = {});
    uint32_t play(std::string_view clipName, const PlayOptions& options = {});
    void stop(uint32_t handle);
    // Queued or sounding.
    bool sounding(uint32_t handle) const;
    // Queues a buzz of the phone (with the vibration switch on).
    void vibrate(int milliseconds);
    // A factor within [1 - spread, 1 + spread] for varying repeats, from the sound's own draws
    // (the game's random draws stay as they are).
    float vary(float spread);

    // ---- switches (kept in the persistent store) ----
    bool soundOn() const;
    void setSoundOn(bool on);
    bool vibrationOn() const;
    void setVibrationOn(bool on);
    // --mute: silent for this run, whatever the switch says.
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // Hidden, nothing sounds and nothing buzzes (the front end tells, through the service clients).
    void setShown(bool shown) { shown_ = shown; }
    static constexpr std::string_view kSoundOffKey = "SOUNDOFF";
    static constexpr std::string_view kVibrationOffKey = "VIBRATIONOFF";

    // ---- front ends ----
    // Sound through the speakers: the clips are made now, the device opened at the first sound
    // (with `open`; by default this build's speakers).
    using DeviceOpener = std::unique_ptr<AudioDevice> (*)(std::string* problem);
    void playThroughSpeakers(DeviceOpener open = nullptr);
    // Everything the player would hear, mixed at 48 kHz in game time into a WAV file (`path`).
    // False, with `problem`, when the file or the mixer cannot be had.
    bool recordTo(const std::string& path, std::string* problem);
    // Lets go of the device; a sound file is complete after this.
    void finish();
    // Plays on `device` from now on (tests' fake device). The clips are made first.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }

    // ---- what happened ----
    const VoicePool& voices() const { return voices_; }
    int vibrations() const { return vibrations_; }
    int lastVibration() const { return lastVibration_; }
    // Starts refused because the step's queue was full.
    int queueOverflows() const { return queueOverflows_; }

    static constexpr int kQueueLength = 64;

protected:
    void onFrameEnd() override;

private:
    struct Command {
        enum class Kind : uint8_t { Start, Stop, Vibrate } kind = Kind::Start;
        VoiceStart sound;
        double startAt = 0.0;  // game time
        int vibration = 0;
    };
    bool queue(const Command& command);
    void openSpeakersOnce();
    void attach(std::unique_ptr<AudioDevice> device);
    void buzz(int milliseconds);

    App& app_;
    SoundBank bank_;
    VoicePool voices_;
    std::unique_ptr<AudioDevice> device_;
    std::array<Command, kQueueLength> queue_{};
    int queued_ = 0;
    uint32_t nextHandle_ = 1;
    Random draws_;
    DeviceOpener speakers_ = nullptr;  // the speakers are wanted: how to open them
    bool speakersTried_ = false;
    bool muted_ = false;
    bool shown_ = true;
    float masterGain_ = -1.0f;  // as last told to the device
    int vibrations_ = 0;
    int lastVibration_ = 0;
    int queueOverflows_ = 0;
};

}  // namespace engine
