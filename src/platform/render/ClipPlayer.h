#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Clip.h"

namespace engine {

// Plays one clip at a time on its object's descendants, on game time times the playback speed.
// A clip that does not loop stops on its last pose.
class ClipPlayer : public Component {
public:
    static void Describe(ClassInfo<ClipPlayer>& info);

    // "clips": names from the scene's "clips" section, added when the player is created.
    std::vector<std::string> clipNames;

    void addClip(ClipPtr clip);
    const std::vector<ClipPtr>& clips() const { return clips_; }

    // Starts a clip from its beginning; false (and a warning) when the player has no such clip.
    bool play(std::string_view clipName);
    void play(const ClipPtr& clip);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    const ClipPtr& currentClip() const { return current_; }
    // Seconds into the current clip.
    double time() const { return time_; }

    // Multiplies game time for the clip playing (1: as keyed, 3: three times as fast).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Advances the current clip by `seconds` × speed and sets the keyed transforms; the frame
    // callback calls it with the frame's duration.
    void advance(double seconds);

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void bindTracks();
    void applyPose();

    std::vector<ClipPtr> clips_;
    ClipPtr current_;
    std::vector<Ref<Transform>> targets_;  // one per track of the current clip
    bool playing_ = false;
    double time_ = 0.0;
    float speed_ = 1.0f;
};

}  // namespace engine
