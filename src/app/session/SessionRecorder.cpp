#include "app/session/SessionRecorder.h"

namespace {
// An idle run is written out at least this often, so a crash loses little of it.
constexpr int64_t kLongestIdleRun = 600;
}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, const SessionLog& start,
                                                       std::string* problem) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << formatSessionStart(start) << std::flush;
    if (!out) {
        if (problem) *problem = "cannot write the session log " + path;
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(out)));
}

SessionRecorder::~SessionRecorder() {
    // Without an end the log still replays (it says it did not end cleanly).
    if (!finished_) {
        writeIdleRun();
        out_.flush();
    }
    // Input queued after the last frame changed nothing, so it is not written.
}

void SessionRecorder::seeded(uint64_t seed) {
    SessionLog::Event event;
    event.kind = SessionLog::Event::Kind::Seed;
    event.seed = seed;
    pending_.push_back(event);
}

void SessionRecorder::shownChanged(bool shown) {
    SessionLog::Event event;
    event.kind = SessionLog::Event::Kind::Shown;
    event.down = shown;
    pending_.push_back(event);
}

void SessionRecorder::keyQueued(engine::Key key, bool down) {
    SessionLog::Event event;
    event.kind = SessionLog::Event::Kind::Key;
    event.key = key;
    event.down = down;
    pending_.push_back(event);
}

void SessionRecorder::pointerQueued(engine::PointerAction action, engine::vec2 position, int pointerId) {
    SessionLog::Event event;
    event.kind = SessionLog::Event::Kind::Pointer;
    event.action = action;
    event.position = position;
    event.pointerId = pointerId;
    pending_.push_back(event);
}

void SessionRecorder::frameRan(double seconds) {
    if (finished_) return;
    if (pending_.empty()) {
        if (idle_.repeat > 0 && idle_.seconds != seconds) writeIdleRun();
        idle_.seconds = seconds;
        if (++idle_.repeat >= kLongestIdleRun) writeIdleRun();
        return;
    }
    writeIdleRun();
    out_ << formatSessionFrames({seconds, 1, std::move(pending_)}) << std::flush;
    pending_.clear();
}

void SessionRecorder::writeIdleRun() {
    if (idle_.repeat == 0) return;
    out_ << formatSessionFrames(idle_);
    idle_.repeat = 0;
}

void SessionRecorder::finish(const SessionLog::End& end) {
    if (finished_) return;
    writeIdleRun();
    pending_.clear();  // queued after the last frame: it changed nothing
    out_ << formatSessionEnd(end) << std::flush;
    out_.close();
    finished_ = true;
}
