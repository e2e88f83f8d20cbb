#include "app/session/SessionRecorder.h"

namespace {
// An idle run is written out at least this often, so a crash loses little of it.
constexpr int64_t kLongestIdleRun = 600;
// Idle runs are written in pieces of about this size (frames with input at once).
constexpr size_t kFlushBytes = 4096;
}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, const SessionLog& start,
                                                       std::string* problem) {
    std::string why;
    std::optional<engine::OutputFile> out = engine::OutputFile::open(path, engine::FileWriteMode::Replace, &why);
    if (!out || !out->write(formatSessionStart(start), &why)) {
        if (problem) *problem = "cannot write the session log " + path + ": " + why;
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(*out)));
}

SessionRecorder::~SessionRecorder() {
    // Without an end the log still replays (it says it did not end cleanly).
    if (!finished_) {
        writeIdleRun();
        flush();
    }
    // Input queued after the last frame changed nothing, so it is not written.
}

void SessionRecorder::flush() {
    if (!buffered_.empty() && out_.isOpen() && !out_.write(buffered_, nullptr)) out_.close(nullptr);
    buffered_.clear();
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
        if (++idle_.repeat >= kLongestIdleRun) {
            writeIdleRun();
            flush();
        }
        return;
    }
    writeIdleRun();
    buffered_ += formatSessionFrames({seconds, 1, std::move(pending_)});
    flush();
    pending_.clear();
}

void SessionRecorder::writeIdleRun() {
    if (idle_.repeat == 0) return;
    buffered_ += formatSessionFrames(idle_);
    idle_.repeat = 0;
    if (buffered_.size() >= kFlushBytes) flush();
}

void SessionRecorder::finish(const SessionLog::End& end) {
    if (finished_) return;
    writeIdleRun();
    pending_.clear();  // queued after the last frame: it changed nothing
    buffered_ += formatSessionEnd(end);
    flush();
    out_.close(nullptr);
    finished_ = true;
}
