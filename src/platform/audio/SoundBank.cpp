/*
 * Keeps clips in a vector whose index is the ClipId, and runs their recipes only when prepare is
 * called. Clips are never removed, so an id stays valid.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>

#include "platform/audio/Synth.h"

namespace engine {

ClipId SoundBank::add(std::string name, double seconds, bool loops, Recipe recipe) {
    Clip clip;
    clip.name = std::move(name);
    clip.frames = std::max(1, synth::samplesFor(std::clamp(seconds, 0.0, kLongestClipSeconds)));
    clip.loops = loops;
    clip.recipe = recipe;
    // Even a replacement needs another prepare: the new Clip has no samples, while the id stays
    // the same.
    prepared_ = false;
    const ClipId existing = find(clip.name);
    if (existing != kNoClip) {
        clips_[static_cast<size_t>(existing)] = std::move(clip);
        return existing;
    }
    clips_.push_back(std::move(clip));
    return static_cast<ClipId>(clips_.size() - 1);
}

ClipId SoundBank::find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<ClipId>(i);
    }
    return kNoClip;
}

double SoundBank::seconds(ClipId clip) const {
    return static_cast<double>(clips_[static_cast<size_t>(clip)].frames) / synth::kSampleRate;
}

void SoundBank::prepare() {
    for (Clip& clip : clips_) {
        if (!clip.samples.empty()) continue;
        // A one-second loop is synthesized as 48000 + 2400 samples; the extra 2400 are folded into
        // the start and then cut off.
        const size_t seam = clip.loops ? static_cast<size_t>(synth::samplesFor(kLoopSeamSeconds)) : 0;
        clip.samples.assign(static_cast<size_t>(clip.frames) + seam, 0.0f);
        if (clip.recipe) clip.recipe(clip.samples);
        if (seam > 0) {
            synth::foldLoop(clip.samples, seam);
            clip.samples.resize(static_cast<size_t>(clip.frames));
        }
    }
    prepared_ = true;
}

}  // namespace engine
