#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// What a clip track moves: the local position, local rotation (Euler degrees) or local scale.
enum class ClipChannel { Position, Rotation, Scale };

struct ClipKey {
    float time = 0.0f;
    vec3 value{0.0f};
};

// Keys of one channel of one descendant of the player's object ("" is the object itself), in
// time order. Values between keys are interpolated linearly (rotations: the shortest way).
struct ClipTrack {
    std::string path;
    ClipChannel channel = ClipChannel::Position;
    std::vector<ClipKey> keys;
};

// A keyed animation of local transforms. Its length is the last key's time.
struct Clip {
    std::string name;
    bool looping = false;
    std::vector<ClipTrack> tracks;

    float length() const;
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace engine
