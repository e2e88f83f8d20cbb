/*
 * Gathers sound requests during a game step and carries them out in onFrameEnd. play, stop and
 * vibrate only add or edit commands in queue_, which has a fixed limit; onFrameEnd works through
 * them in order against the voice pool and the device, keeping starts that are not yet due.
 * Speakers are opened at the first due start, and the pool is run whether or not there is a
 * device. Handles tie requests to voices, so sounding() has to ask both pool and queue.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioOutput.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"

namespace engine {

namespace {
constexpr int kLongestVibration = 1000;
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.0f;
}  // namespace

AudioSystem::AudioSystem(App& app) : app_(app), voices_(bank_), draws_(0x50a4d5eedULL) {}

AudioSystem::~AudioSystem() { finish(); }

// Returns 0 for a clip the bank does not have and for a full queue; a handle is used up only once
// its command is queued. The delay runs in game time: asked at 12.0 s with delay 0.5, the sound is
// due at 12.5 s.
uint32_t AudioSystem::play(ClipId clip, const PlayOptions& options) {
    if (!bank_.valid(clip)) return 0;
    Command command;
    command.kind = Command::Kind::Start;
    command.sound.handle = nextHandle_;
    command.sound.clip = clip;
    command.sound.gain = std::clamp(options.volume, 0.0f, 1.0f);
    command.sound.pitch = std::clamp(options.pitch, kLowestPitch, kHighestPitch);
    command.sound.loop = options.loop;
    command.sound.priority = options.priority;
    command.startAt = app_.time().time() + std::max(0.0, options.delay);
    command.vibration = std::clamp(options.vibration, 0, kLongestVibration);
    if (!queue(command)) return 0;
    const uint32_t handle = nextHandle_++;
    // 0 means no sound to callers, so the counter skips it when it wraps.
    if (nextHandle_ == 0) nextHandle_ = 1;
    return handle;
}

uint32_t AudioSystem::play(std::string_view clipName, const PlayOptions& options) {
    return play(bank_.find(clipName), options);
}

void AudioSystem::stop(uint32_t handle) {
    if (handle == 0) return;
    // A start still in the queue is called off there (the device never hears of it).
    for (int i = 0; i < queued_; ++i) {
        Command& queuedStart = queue_[static_cast<size_t>(i)];
        if (queuedStart.kind == Command::Kind::Start && queuedStart.sound.handle == handle) {
            queuedStart.sound.clip = kNoClip;
            return;
        }
    }
    Command command;
    command.kind = Command::Kind::Stop;
    command.sound.handle = handle;
    queue(command);
}

bool AudioSystem::sounding(uint32_t handle) const {
    if (handle == 0) return false;
    bool answer = voices_.sounding(handle);
    // The queue's last word on the handle, if it has one.
    for (int i = 0; i < queued_; ++i) {
        const Command& c = queue_[static_cast<size_t>(i)];
        if (c.sound.handle != handle || c.kind == Command::Kind::Vibrate) continue;
        // Later commands override earlier ones. A queued start counts as sounding even while its
        // delay runs, so a source does not drop the handle of a loop still waiting.
        answer = c.kind == Command::Kind::Start && c.sound.clip != kNoClip;
    }
    return answer;
}

void AudioSystem::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    Command command;
    command.kind = Command::Kind::Vibrate;
    command.vibration = std::min(milliseconds, kLongestVibration);
    queue(command);
}

float AudioSystem::vary(float spread) {
    // The cap keeps the factor above zero, at 0.1 or more; a spread of 0.05 gives 0.95 to 1.05.
    spread = std::clamp(spread, 0.0f, 0.9f);
    return 1.0f + (draws_.value() * 2.0f - 1.0f) * spread;
}

bool AudioSystem::queue(const Command& command) {
    if (queued_ >= kQueueLength) {
        ++queueOverflows_;
        return false;
    }
    queue_[static_cast<size_t>(queued_++)] = command;
    return true;
}

// ---- switches ----
// Each is on unless its key holds 1: a store without the key (a first run) has both on.

namespace {
bool switchOn(const KeyValueStore& store, std::string_view offKey) { return store.getInt(offKey, 0) == 0; }
void setSwitch(KeyValueStore& store, std::string_view offKey, bool on) {
    if (on)
        store.remove(offKey);
    else
        store.setInt(offKey, 1);
}
}  // namespace

bool AudioSystem::soundOn() const { return switchOn(app_.store(), kSoundOffKey); }
void AudioSystem::setSoundOn(bool on) { setSwitch(app_.store(), kSoundOffKey, on); }
bool AudioSystem::vibrationOn() const { return switchOn(app_.store(), kVibrationOffKey); }
void AudioSystem::setVibrationOn(bool on) { setSwitch(app_.store(), kVibrationOffKey, on); }

// ---- front ends ----

void AudioSystem::playThroughSpeakers(DeviceOpener open) {
    bank_.prepare();
    speakers_ = open ? open : openSpeakerOutput;
}

bool AudioSystem::recordTo(const std::string& path, std::string* problem) {
    std::unique_ptr<AudioDevice> file = openSoundFileOutput(path, problem);
    if (!file) return false;
    speakers_ = nullptr;
    setDevice(std::move(file));
    return true;
}

void AudioSystem::finish() {
    voices_.setDevice(nullptr);
    device_.reset();
    masterGain_ = -1.0f;
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    voices_.stopAll();
    attach(std::move(device));
}

void AudioSystem::attach(std::unique_ptr<AudioDevice> device) {
    // The pool lets go of the old device before the assignment destroys it, and gets the new one
    // only after the clips are loaded.
    voices_.setDevice(nullptr);
    device_ = std::move(device);
    // No real gain is negative, so the next onFrameEnd is bound to send the new device its gain.
    masterGain_ = -1.0f;
    if (!device_) return;
    bank_.prepare();
    device_->load(bank_);
    voices_.setDevice(device_.get());
}

void AudioSystem::openSpeakersOnce() {
    if (!speakers_ || speakersTried_ || device_) return;
    // Set before the attempt, so a failure is logged once and not at each later start.
    speakersTried_ = true;
    std::string problem;
    std::unique_ptr<AudioDevice> speakers = speakers_(&problem);
    if (!speakers) {
        app_.log().info("no sound device (" + problem + "): the game plays silently");
        return;
    }
    attach(std::move(speakers));
}

void AudioSystem::buzz(int milliseconds) {
    if (!vibrationOn() || !shown_) return;
    ++vibrations_;
    lastVibration_ = milliseconds;
    if (device_) device_->vibrate(milliseconds);
}

// ---- the step ----

void AudioSystem::onFrameEnd() {
    const Time& time = app_.time();
    // Settled first because the loop below asks paused(): during a pause starts stay queued, while
    // stops are still carried out.
    voices_.setPaused(time.timeScale() <= 0.0 || !shown_);
    voices_.advance(time.deltaTime());
    if (device_ && device_->takeUnlocked()) voices_.restartOnDevice();

    // The queue in order; starts not yet due stay for a later step.
    const double now = time.time();
    int kept = 0;
    for (int i = 0; i < queued_; ++i) {
        Command& c = queue_[static_cast<size_t>(i)];
        if (c.kind == Command::Kind::Stop) {
            voices_.stop(c.sound.handle);
            continue;
        }
        if (c.kind == Command::Kind::Vibrate) {
            buzz(c.vibration);
            continue;
        }
        if (c.sound.clip == kNoClip) continue;  // called off
        if (voices_.paused() || c.startAt > now + kTimeTolerance) {
            // Kept starts move to the front in their order; kept never exceeds i, so no unread
            // command is overwritten.
            queue_[static_cast<size_t>(kept++)] = c;
            continue;
        }
        openSpeakersOnce();
        voices_.start(c.sound);
        if (c.vibration > 0) buzz(c.vibration);
    }
    queued_ = kept;

    if (device_) {
        // Switching sound off only sends gain 0 and leaves the voices running, so a loop is heard
        // again once it is switched back on.
        const float gain = soundOn() && !muted_ ? 1.0f : 0.0f;
        if (gain != masterGain_) {
            masterGain_ = gain;
            device_->setMasterGain(gain);
        }
        device_->advance(time.unscaledDeltaTime());
    }
}

}  // namespace engine
