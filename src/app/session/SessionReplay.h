#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/session/SessionLog.h"

namespace engine {
class App;
}

// Plays a session log back (`--replay FILE`): before each frame it queues what the front end
// queued then (and reseeds the generator where the session did) and says how long the frame lasts.
class SessionReplay {
public:
    explicit SessionReplay(SessionLog log) : log_(std::move(log)) {}

    // Reads and checks a log file; none, with `problem` naming the file and line, when it is not
    // one this build can replay (another build version or other scene files drift).
    static std::optional<SessionLog> read(const std::string& path, std::string* problem);

    const SessionLog& log() const { return log_; }
    // Queues the next frame's input on `app`; the frame's seconds, or none when the log is over.
    std::optional<double> queueNextFrame(engine::App& app);
    int64_t framesPlayed() const { return played_; }
    bool finished() const { return played_ >= log_.frameCount(); }

private:
    SessionLog log_;
    size_t run_ = 0;  // the run of frames being played
    int64_t playedOfRun_ = 0;
    int64_t played_ = 0;
};
