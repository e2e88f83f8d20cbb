#pragma once

namespace engine {

// A display's frame times with the jitter of waking up to draw taken out. A display shows frames
// at a steady pace (60, 120 or 144 a second), but a program measures each a little early or late.
// A frame measured near the pace's next tick (or a whole number of ticks on, after a missed frame)
// is taken at that tick, drawn an eighth of the way towards the time measured so that the ticks
// keep with the clock, and the pace follows slow drift. Any other frame (the first, a stall, a
// new pace, a browser drawing as fast as it can) is taken as measured and starts the pace again.
//
// Plain code: it sees no clock, only the times it is given.
class DisplayPace {
public:
    // How far from a tick a frame may be (a share of the pace) and still keep the pace.
    static constexpr double kTolerance = 0.1;
    // Frames after a missed one that may still keep the pace.
    static constexpr int kMostTicksPerFrame = 4;
    // Frames in a row on the pace before it counts as steady.
    static constexpr int kSteadyFrames = 8;
    // Frames further apart than this start the pace again.
    static constexpr double kLongestPace = 0.25;

    // The time of a frame measured at `now` (seconds; the caller keeps them from going backwards).
    double frame(double now);
    // Seconds between the display's frames; 0 until two frames have been seen.
    double pace() const { return pace_; }
    // The last kSteadyFrames frames kept the pace.
    bool steady() const { return framesOnPace_ >= kSteadyFrames; }
    // Forgets the pace: the next frame is taken as measured.
    void restart();

private:
    bool started_ = false;
    double last_ = 0.0;  // the time given for the last frame
    double pace_ = 0.0;
    int intervals_ = 0;  // that the pace is the mean of
    int framesOnPace_ = 0;
};

}  // namespace engine
