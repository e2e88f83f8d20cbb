#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/PointerAction.h"
#include "platform/time/DisplayPace.h"

namespace engine {

class Input;

// Turns a display's frames into the game's steps. A window or a browser page draws when its
// display is ready, 30, 60, 120 or 144 times a second or at an uneven pace; the game advances in
// fixed steps of the target frame time whatever that pace, so that every per-frame rule runs at
// the same speed on every display, and the page draws after them.
//
// Each drawn frame tells the stepper the display clock's time (`beginFrame`); the steps whose time
// has come by then are due, and a frame runs at most kMostStepsPerFrame of them. Up to
// kMostStepsBehind more wait for the next frames, which catch up with them (a frame that took
// twice as long as its neighbours costs no game time); past that the game slows down: the oldest
// are dropped, so a stall (a dragged window, a hidden tab, a breakpoint) is followed by a few
// steps, not a burst of catch-up, and a display drawing 10 frames a second plays 40 steps a
// second. A frame with no step due has nothing new to draw.
//
// The frame times are taken through DisplayPace, so a frame measured a little early or late on a
// steady display runs as many steps as its neighbours. A step falls due kLeadSteps (2 ms) before
// the display frame that runs it: at 30, 60, 90, 120 and 240 Hz no frame then lies within 2 ms of
// the moment a step falls due (at 144 Hz, 0.7 ms), so the frames' wander does not move a step to
// the next frame; where the first frames (a window's, before it waits for the display) left the
// steps too near the display's ticks, they move once its pace is steady.
//
// Input: the front end hands over its events with their time on the same clock. A step gets the
// events up to its own time (the moment it fell due), in order: two steps of one drawn frame
// share its events as their times say, and a press and a release in one frame still reach the
// game as a press and a release. A step with no pointer sample of its own gets none: the game's
// pointer stays where it was last seen (no position is made up between two samples), so the drag
// callbacks see the samples the device gave, at the step they belong to.
class FrameStepper {
public:
    static constexpr int kMostStepsPerFrame = 4;
    static constexpr int kMostStepsBehind = 4;
    static constexpr double kDefaultStepSeconds = 1.0 / 60.0;
    static constexpr int kFewestStepsPerSecond = 10;
    static constexpr int kMostStepsPerSecond = 240;
    static constexpr double kLeadSteps = 1.0 / 8.0;

    explicit FrameStepper(Input& input) : input_(input) {}

    // The step is the target frame time (the game's target frame rate; not positive: 60 a second),
    // within kFewestStepsPerSecond to kMostStepsPerSecond.
    void setTargetFrameRate(int framesPerSecond);
    double stepSeconds() const { return step_; }
    // One step each drawn frame, however long it took (`--fixed-step`): the game slows down where
    // frames are slow.
    void setOneStepPerFrame(bool on) { oneStepPerFrame_ = on; }

    // ---- input, with its time on the display clock (in seconds; a time before one already given
    // counts as that one, so events keep their order) ----
    void pushKey(double time, Key key, bool down);
    void pushPointer(double time, PointerAction action, vec2 position, int pointerId = 0);

    // A drawn frame at display time `now`: the steps due. Then `nextStep()` once before each.
    int beginFrame(double now);
    // Queues on the Input the events of this frame's next step; false when its steps are all taken.
    bool nextStep();
    // Seconds from `now` until the next step falls due (0: one is due).
    double untilNextStep(double now) const;

    int64_t stepsRun() const { return stepsRun_; }
    // Steps that fell due but were dropped, as the game slowed down.
    int64_t stepsDropped() const { return stepsDropped_; }
    size_t eventsWaiting() const { return events_.size() - delivered_; }

private:
    struct Event {
        double time;
        bool isKey;
        Key key;
        bool down;
        PointerAction action;
        vec2 position;
        int pointerId;
    };
    void push(Event event);
    void deliverUpTo(double time);
    // Steps fall due from a step after display frame `clock`, less the lead.
    void anchorAt(double clock);
    // Moves the steps' times (by at most half a display frame) where they fall due too near a tick
    // of the display's pace, to a lead before one: the first frames' times, taken before the pace
    // was known, may have put them anywhere.
    void alignWithPace(double clock);

    Input& input_;
    double step_ = kDefaultStepSeconds;
    bool oneStepPerFrame_ = false;
    DisplayPace pace_;
    bool started_ = false;
    bool alignPending_ = false;  // since the last anchoring, the pace has not been steady
    double lastNow_ = 0.0;
    double nextDue_ = 0.0;  // on the paced clock
    double offset_ = 0.0;   // paced clock minus display clock, at the last frame

    // This frame's steps: when each is due on the display clock.
    int due_ = 0;
    int taken_ = 0;
    double firstStepTime_ = 0.0;

    std::vector<Event> events_;
    size_t delivered_ = 0;
    double lastEventTime_ = 0.0;
    bool anyEvent_ = false;

    int64_t stepsRun_ = 0;
    int64_t stepsDropped_ = 0;
};

}  // namespace engine
