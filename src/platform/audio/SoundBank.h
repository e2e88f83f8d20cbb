#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip's number in its bank; kNoClip names none.
using ClipId = int;
inline constexpr ClipId kNoClip = -1;

// The clips a game can play, by name: each is a recipe that fills its samples (mono, at
// synth::kSampleRate), with its length known up front. Names and lengths are there as soon as a
// clip is added, so scenes can be checked and voices timed before anything is synthesized;
// `prepare` makes every clip's samples (at start-up, before a device needs them).
class SoundBank {
public:
    // Fills `samples` (already sized to the clip's length, zeroed; for a loop, with the overlap
    // its seam is cross-faded from) with the clip.
    using Recipe = void (*)(std::span<float> samples);

    // Adds a clip of `seconds` (at most kLongestClipSeconds). A name already there is replaced.
    ClipId add(std::string name, double seconds, bool loops, Recipe recipe);
    ClipId find(std::string_view name) const;
    bool empty() const { return clips_.empty(); }
    size_t size() const { return clips_.size(); }
    const std::string& name(ClipId clip) const { return clips_[static_cast<size_t>(clip)].name; }
    // The clip's length in seconds at its own pitch.
    double seconds(ClipId clip) const;
    bool loops(ClipId clip) const { return clips_[static_cast<size_t>(clip)].loops; }
    bool valid(ClipId clip) const { return clip >= 0 && static_cast<size_t>(clip) < clips_.size(); }

    // Synthesizes every clip not made yet.
    void prepare();
    bool prepared() const { return prepared_; }
    // The samples of a prepared clip (empty before `prepare`).
    std::span<const float> samples(ClipId clip) const { return clips_[static_cast<size_t>(clip)].samples; }

    static constexpr double kLongestClipSeconds = 10.0;
    // The tail of a loop's recipe that is cross-faded into its start.
    static constexpr double kLoopSeamSeconds = 0.05;

private:
    struct Clip {
        std::string name;
        int frames = 0;
        bool loops = false;
        Recipe recipe = nullptr;
        std::vector<float> samples;
    };
    std::vector<Clip> clips_;
    bool prepared_ = false;
};

}  // namespace engine
