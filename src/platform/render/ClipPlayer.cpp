/*
 * Samples keyed tracks and writes the results to the local transforms of an object and its
 * descendants. Starting a clip finds one target per track and applies the opening pose at once.
 * Each frame then moves the time on, wraps or stops it at the clip's ends, and applies the pose
 * again. Targets are matched to tracks by index, so they must be bound anew whenever the current
 * clip changes.
 */
#include "platform/render/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/App.h"
#include "platform/render/AssetNameError.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/TransformPath.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// The track's value at `time`, clamped to its first and last keys.
vec3 sampleVector(const std::vector<ClipKey>& keys, float time) {
    // Needs at least one key, which applyPose ensures. These two returns also leave upper_bound a
    // key on both sides: with keys at 0, 1 and 2, time 1 picks the pair 1 and 2 at fraction 0.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& key) { return t < key.time; });
    const ClipKey& b = *after;
    const ClipKey& a = *(after - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
}

// Keys become quaternions before blending, so going from 350 to 10 degrees about one axis passes
// through 0, not 180.
quat sampleRotation(const std::vector<ClipKey>& keys, float time) {
    if (time <= keys.front().time) return quatFromEuler(keys.front().value);
    if (time >= keys.back().time) return quatFromEuler(keys.back().value);
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& key) { return t < key.time; });
    const ClipKey& b = *after;
    const ClipKey& a = *(after - 1);
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return glm::slerp(quatFromEuler(a.value), quatFromEuler(b.value), t);
}

}  // namespace

float Clip::length() const {
    float last = 0.0f;
    for (const ClipTrack& track : tracks) {
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    }
    return last;
}

void ClipPlayer::Describe(ClassInfo<ClipPlayer>& info) {
    info.assetField("clips", &ClipPlayer::clipNames, "clip").field("speed", &ClipPlayer::speed_);
}

void ClipPlayer::onCreated() {
    const RenderAssets& assets = app().module<RenderAssets>();
    for (const std::string& name : clipNames) {
        if (ClipPtr clip = assets.clip(name)) {
            addClip(std::move(clip));
        } else {
            // A missing clip is logged and skipped; the remaining names are still added.
            logUnknownAsset(*this, "clips", "clip", name);
        }
    }
}

void ClipPlayer::addClip(ClipPtr clip) {
    if (clip) clips_.push_back(std::move(clip));
}

bool ClipPlayer::play(std::string_view clipName) {
    for (const ClipPtr& clip : clips_) {
        // With duplicate names, the clip added first wins.
        if (clip->name == clipName) {
            play(clip);
            return true;
        }
    }
    app().log().warning("clip player on \"" + object().path() + "\" has no clip \"" + std::string(clipName) + "\"");
    return false;
}

// The clip need not be among those added, and passing the current one restarts it.
void ClipPlayer::play(const ClipPtr& clip) {
    if (!clip) return;
    current_ = clip;
    time_ = 0.0;
    playing_ = true;
    bindTracks();
    applyPose();
}

void ClipPlayer::bindTracks() {
    targets_.clear();
    for (const ClipTrack& track : current_->tracks) {
        Transform* target = findDescendant(transform(), track.path);
        if (!target) {
            app().log().warning("clip \"" + current_->name + "\" on \"" + object().path() + "\": no object at \"" +
                                track.path + "\"");
        }
        // A target that was not found still takes its slot, or later tracks would move the wrong
        // objects.
        targets_.emplace_back(target);
    }
}

void ClipPlayer::applyPose() {
    const auto at = static_cast<float>(time_);
    for (size_t i = 0; i < current_->tracks.size(); ++i) {
        const ClipTrack& track = current_->tracks[i];
        Transform* target = targets_[i].get();
        if (!target || track.keys.empty()) continue;
        switch (track.channel) {
            case ClipChannel::Position:
                target->setLocalPosition(sampleVector(track.keys, at));
                break;
            case ClipChannel::Rotation:
                target->setLocalRotation(sampleRotation(track.keys, at));
                break;
            case ClipChannel::Scale:
                target->setLocalScale(sampleVector(track.keys, at));
                break;
        }
    }
}

void ClipPlayer::advance(double seconds) {
    if (!playing_ || !current_) return;
    const double length = current_->length();
    time_ += seconds * static_cast<double>(speed_);
    if (current_->looping && length > 0.0) {
        time_ = std::fmod(time_, length);
        // fmod keeps the sign of the time, so backward play needs the shift: in a clip of length
        // 2, -0.5 becomes 1.5.
        if (time_ < 0.0) time_ += length;
    } else if (time_ >= length) {
        // A looping clip of length 0 also ends here, as it has nothing to wrap around.
        time_ = length;
        playing_ = false;
    } else if (time_ < 0.0) {
        // play starts at 0, so with a negative speed a clip that does not loop stops here on its
        // first step.
        time_ = 0.0;
        playing_ = false;
    }
    // Runs after playing_ is cleared too, so the end pose is set exactly.
    applyPose();
}

void ClipPlayer::onFrame() { advance(app().time().deltaTime()); }

}  // namespace engine
