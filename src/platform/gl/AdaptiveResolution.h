#pragma once
#include <cstdint>

namespace engine::gl {

// Decides how many pixels the 3D view may have, and whether it is multisampled, from the frame
// times a front end sees, as phone games do: when frames run long the view gets cheaper, when
// they have been on time for a while it tries a step dearer. The labels and panels are not its
// business (they are drawn at the output's resolution whatever it decides).
//
// Frames are judged a window at a time (a trimmed mean, so one hitch does not count); the window
// after a change is not judged, as frames drawn before the change still finish in it. A late
// window first drops multisampling (on a weak GPU it costs about as much as the pixels themselves,
// and at phone densities blur shows less than jagged edges), then cuts the pixels by how late the
// frames were; a cut after which the frames are not faster by a fair share of what was cut is
// undone and cuts pause for a while (the frames wait for something else: the CPU, the page,
// another program, the output's own cost). After enough windows on time it raises the pixels a
// step, and at the ceiling turns multisampling back on. A raise after which the next windows are
// not on time is undone and the wait before the next try doubles. Cutting at once but raising
// only after a while, and backing off from raises that fail, is what keeps it from swinging
// between two sizes when the display's pace hides how much room there is.
//
// Plain code: it sees no clock, only the durations it is given.
class AdaptiveResolution {
public:
    struct Settings {
        double targetFrameSeconds = 1.0 / 60.0;
        double windowSeconds = 0.3;  // a verdict at least this often...
        int windowFrames = 6;        // ...over at least this many frames
        double onTimeUpTo = 1.05;    // a window's mean at or below target x this is on time (57 fps
                                     // and up at 60); above it, late
        int onTimeWindowsBeforeRaise = 3;
        int longestWaitWindows = 32;  // doubled waits (between raises, after useless cuts) stop here (~10 s)
        int probationWindows = 2;     // a raise followed this soon by a window not on time is undone
        double raiseStep = 1.25;      // pixels x this per raise
        double gentlestCut = 0.85;    // a late window cuts the pixels to between these fractions
        double steepestCut = 0.5;
        // A cut stays if the frames get faster by at least this share of what it cut (halving the
        // view must save an eighth of the frame), and by at least the second figure.
        double leastGainPerCut = 0.25;
        double leastGainOfACut = 0.02;
        int firstCutPauseWindows = 4;       // no cuts this long after one that did not pay (doubling)
        double floorFraction = 1.0 / 16.0;  // of the ceiling: a quarter of its width and height
        double ignoreFramesAbove = 0.25;    // one such frame (a hidden tab, a scene load) says nothing
    };

    AdaptiveResolution() : AdaptiveResolution(Settings{}) {}
    explicit AdaptiveResolution(const Settings& settings);

    // The most pixels the 3D view can use (its size with no budget). The budget never exceeds it.
    void setCeiling(int64_t pixels);
    // The frame time to hold (the game's target frame rate); non-positive values are ignored.
    void setTargetFrameSeconds(double seconds);
    // One frame's duration, as the front end measured it.
    void addFrame(double seconds);

    int64_t pixelBudget() const;
    bool multisampling() const { return multisampling_; }
    // Changes made so far (cuts, raises and undoings), for reports and tests.
    int changes() const { return changes_; }

private:
    struct State {
        double pixels;
        bool multisampling;
    };
    void judgeWindow(double meanSeconds);
    void cut(double meanSeconds);
    void raise();
    void restore(const State& state);
    void changed();
    bool atTop() const;
    double floorPixels() const;

    Settings settings_;
    int64_t ceiling_ = 0;
    double pixels_ = 0.0;  // 0 until the first ceiling: start at the top
    bool multisampling_ = true;

    // The window being gathered.
    double windowTotal_ = 0.0;
    double windowLongest_ = 0.0;
    int windowCount_ = 0;
    int longFramesInARow_ = 0;

    int onTimeWindows_ = 0;
    int waitWindows_;        // on-time windows before the next raise
    int probationLeft_ = 0;  // windows left in which a late verdict undoes the last raise
    State beforeRaise_{0.0, true};
    State beforeCut_{0.0, true};
    double meanBeforeCut_ = 0.0;  // > 0: the next judged window is the first after a cut
    double lastCutSize_ = 0.0;    // the share of the view's cost the last cut took away
    int cutPauseLeft_ = 0;        // windows to sit out after a cut that did not pay
    int cutPauseWindows_;         // the next such pause; doubles while cuts keep not paying
    int changes_ = 0;
    bool settling_ = false;  // the window after a change is not judged
};

}  // namespace engine::gl
