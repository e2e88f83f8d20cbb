/*
 * Plays numbered voices through OpenAL, either live on the default output or rendered block by
 * block into a WAV file. Both factories fill a bare object step by step and drop it on failure, so
 * the destructor copes with a half-built device. A clip number is an index into the buffers that
 * load makes, so load has to come before start. Pausing is tracked per voice in waiting_, which
 * start, stop and setPaused share. Game time matters only to advance, which turns seconds into
 * rendered samples.
 */
#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

// The longest step rendered in one go; a longer one (a stalled window) is rendered in pieces.
constexpr int kLongestBlock = OpenAlDevice::kSampleRate / 4;

// Whether this machine has anything to play on: a sound card (ALSA's /dev/snd) or a sound server.
// Asking OpenAL on a machine with neither only fills the terminal with ALSA's complaints.
bool soundHardwareLikely() {
    // Passing an error code picks the overload of exists that reports failure instead of throwing;
    // a path that cannot be examined counts as absent.
    std::error_code ignored;
    if (std::filesystem::exists("/dev/snd", ignored)) return true;
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing sets the environment
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");  // NOLINT(concurrency-mt-unsafe): as above
    if (!runtime || !*runtime) return false;
    const std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ignored) ||
           std::filesystem::exists(dir / "pipewire-0", ignored);
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::openSpeakers(std::string* problem) {
    if (!soundHardwareLikely()) {
        if (problem) *problem = "no sound card or sound server on this machine";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<OpenAlDevice> made(new OpenAlDevice());
    made->device_ = alcOpenDevice(nullptr);
    if (!made->device_) {
        if (problem) *problem = "OpenAL found no output device";
        return nullptr;
    }
    // On failure the unique_ptr destroys the object, which closes the device opened above.
    if (!made->openContext(nullptr, problem)) return nullptr;
    return made;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(std::unique_ptr<WavWriter> file, std::string* problem) {
    auto fail = [&](const char* why) -> std::unique_ptr<OpenAlDevice> {
        if (problem) *problem = why;
        return nullptr;
    };
    // The loopback functions belong to an extension, so they are looked up at run time, once the
    // extension is known to be present.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("OpenAL has no loopback device");
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !supported || !render) return fail("OpenAL's loopback device lacks its functions");

    std::unique_ptr<OpenAlDevice> made(new OpenAlDevice());
    made->device_ = openLoopback(nullptr);
    if (!made->device_) return fail("OpenAL could not open its loopback device");
    // Asked before the context is made, because the attributes below demand exactly this format.
    if (!supported(made->device_, kSampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT))
        return fail("OpenAL's loopback device cannot mix mono at 48 kHz");
    // Mono at 48 kHz, with OpenAL Soft's limiter: loud moments are turned down, not clipped. Mixed
    // as floats and rounded here (OpenAL would dither 16-bit output, so silence would not be silent).
    // clang-format off
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kSampleRate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    // clang-format on
    if (!made->openContext(attributes, problem)) return nullptr;
    // Set only after everything has succeeded. A speaker device keeps both the renderer and the
    // file null, which turns its advance into a no-op.
    made->render_ = render;
    made->file_ = std::move(file);
    // Both blocks get their full size once, so advance can fill them step after step without
    // allocating.
    made->mix_.assign(kLongestBlock, 0.0f);
    made->block_.assign(kLongestBlock, 0);
    return made;
}

// Null attributes leave the output format to OpenAL, as the speakers do. After a false return the
// destructor releases whatever was already made.
bool OpenAlDevice::openContext(const int* attributes, std::string* problem) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        if (problem) *problem = "OpenAL could not make a mixing context";
        return false;
    }
    makeCurrent();
    alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (unsigned source : sources_) {
        // Every voice plays at the listener, unpanned and at full distance gain.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // OpenAL holds the first error until it is read, so one check covers both the generation and
    // the settings in the loop.
    if (alGetError() != AL_NO_ERROR) {
        if (problem) *problem = "OpenAL could not make its voices";
        return false;
    }
    return true;
}

// The order matters: sources go before buffers, because a buffer still attached to a source cannot
// be deleted, and the context is released as current before it is destroyed. The device closes
// last, once it has no context.
OpenAlDevice::~OpenAlDevice() {
    if (context_) {
        makeCurrent();
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
    if (file_) file_->close();
}

// The al* calls carry no context argument and act on whichever is current, so methods switch here
// before making them.
void OpenAlDevice::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlDevice::load(const SoundBank& bank) {
    makeCurrent();
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    buffers_.assign(bank.size(), 0);
    if (buffers_.empty()) return;
    alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    std::vector<int16_t> pcm;
    for (size_t i = 0; i < buffers_.size(); ++i) {
        const std::span<const float> samples = bank.samples(static_cast<ClipId>(i));
        pcm.resize(std::max<size_t>(samples.size(), 1));
        // The clamp keeps the product inside 16 bits: 0.5 becomes 16384, and 1.7 becomes 32767
        // instead of overflowing.
        for (size_t s = 0; s < samples.size(); ++s)
            pcm[s] = static_cast<int16_t>(std::lround(std::clamp(samples[s], -1.0f, 1.0f) * 32767.0f));
        alBufferData(buffers_[i], AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2), kSampleRate);
    }
}

void OpenAlDevice::start(int voice, ClipId clip, float gain, float pitch, bool loop, double offsetSeconds) {
    if (voice < 0 || voice >= VoicePool::kVoices || clip < 0 || static_cast<size_t>(clip) >= buffers_.size()) return;
    makeCurrent();
    const unsigned source = sources_[static_cast<size_t>(voice)];
    // A playing or paused source refuses a new buffer, so the voice's previous sound is stopped
    // first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip)]));
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Set after the buffer, since the offset is a position within it; on a stopped source it takes
    // effect at the next play.
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
    // Written in both cases, so a flag left from the voice's previous sound cannot survive.
    waiting_[static_cast<size_t>(voice)] = paused_;
    if (!paused_) alSourcePlay(source);
}

void OpenAlDevice::stop(int voice) {
    if (voice < 0 || voice >= VoicePool::kVoices) return;
    makeCurrent();
    alSourceStop(sources_[static_cast<size_t>(voice)]);
    alSourcei(sources_[static_cast<size_t>(voice)], AL_BUFFER, 0);
    // Without this, the next resume would try to play a voice that was stopped during the pause.
    waiting_[static_cast<size_t>(voice)] = false;
}

void OpenAlDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    makeCurrent();
    for (size_t i = 0; i < sources_.size(); ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        // Only sources actually playing are marked, so a voice that had already run out is not
        // restarted on resume. Playing a paused source continues from where it stood.
        if (paused && state == AL_PLAYING) {
            alSourcePause(sources_[i]);
            waiting_[i] = true;
        } else if (!paused && waiting_[i]) {
            alSourcePlay(sources_[i]);
            waiting_[i] = false;
        }
    }
}

void OpenAlDevice::setMasterGain(float gain) {
    makeCurrent();
    alListenerf(AL_GAIN, gain);
}

void OpenAlDevice::advance(double seconds) {
    if (!render_ || !file_ || !(seconds > 0.0)) return;
    // Fractions of a sample are carried over, so the file does not drift from game time: steps of
    // 1/144 s are 333.33 samples each and write 333, 333, then 334.
    owedSamples_ += seconds * kSampleRate;
    // The small allowance lets a sum such as 799.9999999 count as 800; the tiny negative remainder
    // is carried into the next step.
    auto due = static_cast<int64_t>(std::floor(owedSamples_ + 1e-6));
    owedSamples_ -= static_cast<double>(due);
    while (due > 0) {
        // A step of 0.6 s is 28800 samples, rendered as 12000, 12000 and 4800.
        const int count = static_cast<int>(std::min<int64_t>(due, kLongestBlock));
        render_(device_, mix_.data(), count);
        for (int i = 0; i < count; ++i)
            block_[static_cast<size_t>(i)] =
                static_cast<int16_t>(std::lround(std::clamp(mix_[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f));
        file_->write(std::span<const int16_t>(block_.data(), static_cast<size_t>(count)));
        due -= count;
    }
}

}  // namespace engine
