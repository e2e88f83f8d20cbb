#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoicePool.h"
#include "platform/audio/WavWriter.h"

// OpenAL's handles (ALCdevice, ALCcontext), without its headers here.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

// The voices on OpenAL Soft: one source per voice, one buffer per clip, the listener's gain as the
// master gain. Two kinds: the default output device (the speakers, mixing in real time), and the
// loopback device (ALC_SOFT_loopback), which mixes only when asked: after every game step it
// renders that step's samples (800 for 1/60 s at 48 kHz) into a WAV file, so a headless run that
// simulates 20 s in a moment still writes 20 s of sound.
class OpenAlDevice final : public AudioDevice {
public:
    // nullptr with `problem` when the machine has no sound device.
    static std::unique_ptr<OpenAlDevice> openSpeakers(std::string* problem);
    static std::unique_ptr<OpenAlDevice> openLoopback(std::unique_ptr<WavWriter> file, std::string* problem);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    void load(const SoundBank& bank) override;
    void start(int voice, ClipId clip, float gain, float pitch, bool loop, double offsetSeconds) override;
    void stop(int voice) override;
    void setPaused(bool paused) override;
    void setMasterGain(float gain) override;
    void advance(double seconds) override;

    static constexpr int kSampleRate = 48000;

private:
    OpenAlDevice() = default;
    bool openContext(const int* attributes, std::string* problem);
    // Makes this device's context the current one (tests may run several Apps, each with its own).
    void makeCurrent() const;

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::vector<unsigned> buffers_;  // by clip
    std::array<unsigned, VoicePool::kVoices> sources_{};
    std::array<bool, VoicePool::kVoices> waiting_{};  // started while paused: plays on resume
    bool paused_ = false;
    // The loopback device's renderer and its file.
    void (*render_)(ALCdevice_struct*, void*, int) = nullptr;
    std::unique_ptr<WavWriter> file_;
    std::vector<float> mix_;
    std::vector<int16_t> block_;
    double owedSamples_ = 0.0;
};

}  // namespace engine
