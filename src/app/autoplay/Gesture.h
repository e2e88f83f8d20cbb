#pragma once
#include <string>
#include <vector>

#include "app/autoplay/TargetReading.h"
#include "platform/core/Math.h"

// One press of a finger as a path of screen points, one per frame: it goes down at the first
// point, moves to each following point on the following frames, and lifts on the frame after the
// last one, where it is. A path of one point is a tap.
struct Gesture {
    std::vector<engine::vec2> path;
    std::string stage;          // the stage it was planned for; it ends early once the stage changes
    int targetsLeft = 0;        // the stage's targets left when it was planned
    bool forOneTarget = false;  // it ends early once any target of the stage is done

    bool empty() const { return path.empty(); }
    // True once `reading` shows the gesture is stale: its stage has ended, or its one target is done.
    bool outdatedBy(const TargetReading& reading) const {
        return reading.stage != stage || (forOneTarget && reading.targetsLeft < targetsLeft);
    }
    // Frames from the press to the release, both included.
    int frames() const { return static_cast<int>(path.size()) + 1; }
};
