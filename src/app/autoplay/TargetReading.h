#pragma once
#include <string>
#include <vector>

#include "app/autoplay/LevelKind.h"
#include "platform/core/Math.h"

// What the player makes of one frame of the game: the level kind, the stage, and where a finger
// should go next, in screen pixels of the current resolution (origin bottom-left). It says nothing
// about how the finger gets there; a gesture planner turns it into a path.
struct TargetReading {
    // What a finger should do now.
    enum class Action {
        wait,  // nothing to touch yet (camera moving, a tween, a delayed panel); `waitingFor` says what
        rub,   // drag over each of `points` (machine over scar markers or decal marks)
        wipe,  // rub back and forth over one of `points` many times (cotton over a blood patch)
        pull,  // press to one side of one of `points` and drag sideways onto it (a spike)
        cut,   // drag the finger over each of `points` (already moved down by the scissors' aim)
        tap,   // press and release at `points.front()` (a finish panel's button)
        hold,  // press at `points.front()` and keep the finger there (the tailor's path scissors)
    };

    LevelKind kind = LevelKind::unknown;
    std::string variant;  // the dog or animal of the level ("golden dog", "dolphin"); empty until known
    std::string stage;    // "razor", "cotton", "spike", "gauze", "decal", "rope", "cut", "finish", "loading"
    Action action = Action::wait;
    std::vector<engine::vec2> points;
    int targetsLeft = 0;     // targets of this stage not yet done (on screen or not)
    std::string waitingFor;  // for `wait`: what the player is waiting for, for messages

    bool touches() const { return action != Action::wait; }
};
