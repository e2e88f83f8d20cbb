/*
 * Shares a fixed set of voice slots among sounds and keeps their time in game seconds, with or
 * without a device. A start fills a free slot or takes one over, advance adds time and frees
 * one-shots that have run out, and the stops free slots early. A slot's index is also the device's
 * voice number, which lets restartOnDevice rebuild the device's sound from the slots alone.
 */
#include "platform/audio/VoicePool.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kLowestPitch = 0.05f;
}  // namespace

void VoicePool::setDevice(AudioDevice* device) {
    device_ = device;
    // setPaused passes on changes only, so a device set during a pause has to be told here.
    if (device_) device_->setPaused(paused_);
}

int VoicePool::freeVoice() {
    for (int i = 0; i < kVoices; ++i) {
        if (!voices_[static_cast<size_t>(i)].busy) return i;
    }
    return -1;
}

bool VoicePool::start(const VoiceStart& start) {
    // Handle 0 means no sound to stop and sounding, so a loop started under it could not be
    // stopped by its handle. These refusals count in dropped_ too.
    if (!bank_.valid(start.clip) || start.handle == 0) {
        ++dropped_;
        return false;
    }
    int slot = freeVoice();
    if (slot < 0) {
        // The oldest voice of the lowest priority gives way, unless the newcomer ranks lower still.
        int lowest = -1;
        // With priorities 2, 1, 1 and orders 5, 9, 7 the scan ends on the third: it ties with the
        // second but started earlier.
        for (int i = 0; i < kVoices; ++i) {
            const Voice& v = voices_[static_cast<size_t>(i)];
            const Voice* best = lowest < 0 ? nullptr : &voices_[static_cast<size_t>(lowest)];
            if (!best || v.sound.priority < best->sound.priority ||
                (v.sound.priority == best->sound.priority && v.order < best->order))
                lowest = i;
        }
        if (start.priority < voices_[static_cast<size_t>(lowest)].sound.priority) {
            ++dropped_;
            return false;
        }
        if (device_) device_->stop(lowest);
        ++cutOff_;
        slot = lowest;
    }
    Voice& voice = voices_[static_cast<size_t>(slot)];
    voice.busy = true;
    voice.sound = start;
    voice.sound.pitch = std::max(start.pitch, kLowestPitch);
    voice.order = starts_++;
    voice.elapsed = 0.0;
    // At pitch 0.5 a 2 second clip lasts 4 seconds. The floor on the pitch keeps this from
    // dividing by zero.
    voice.length = bank_.seconds(start.clip) / voice.sound.pitch;
    if (device_) device_->start(slot, start.clip, start.gain, voice.sound.pitch, start.loop, 0.0);
    return true;
}

void VoicePool::stop(uint32_t handle) {
    if (handle == 0) return;
    // No early exit: start does not refuse a handle already in use, so several voices may share
    // one.
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.busy || v.sound.handle != handle) continue;
        v.busy = false;
        if (device_) device_->stop(i);
    }
}

void VoicePool::stopAll() {
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.busy) continue;
        v.busy = false;
        if (device_) device_->stop(i);
    }
}

bool VoicePool::sounding(uint32_t handle) const {
    if (handle == 0) return false;
    return std::any_of(voices_.begin(), voices_.end(),
                       [handle](const Voice& v) { return v.busy && v.sound.handle == handle; });
}

void VoicePool::advance(double seconds) {
    // Written as a negation so that NaN is turned away too; once added to elapsed it would stay
    // there.
    if (paused_ || !(seconds > 0.0)) return;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.busy) continue;
        v.elapsed += seconds;
        // A one-shot is over once it has played through (a device may have let it go already).
        if (!v.sound.loop && v.elapsed >= v.length - 1e-9) {
            v.busy = false;
            if (device_) device_->stop(i);
        }
    }
}

void VoicePool::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (device_) device_->setPaused(paused);
}

double VoicePool::clipOffset(const Voice& voice) const {
    // A looping 2 second clip at pitch 1.5 has played 4.5 clip seconds after 3 seconds, which
    // wraps to 0.5.
    const double played = voice.elapsed * voice.sound.pitch;
    if (!voice.sound.loop) return played;
    const double clipSeconds = bank_.seconds(voice.sound.clip);
    return clipSeconds > 0.0 ? std::fmod(played, clipSeconds) : 0.0;
}

void VoicePool::restartOnDevice() {
    if (!device_) return;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.busy) continue;
        device_->stop(i);
        device_->start(i, v.sound.clip, v.sound.gain, v.sound.pitch, v.sound.loop, clipOffset(v));
    }
}

int VoicePool::soundingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; }));
}

double VoicePool::offsetOf(uint32_t handle) const {
    for (const Voice& v : voices_) {
        if (v.busy && v.sound.handle == handle) return clipOffset(v);
    }
    return -1.0;
}

}  // namespace engine
