#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/session/SessionLog.h"
#include "platform/file/FileWrite.h"
#include "platform/input/Input.h"

// Writes a session log as the session goes (`--record FILE`): the start when opened, then after
// every frame the input the front end queued for it and the frame's time, then the end. Frames
// without input run together into one "idle" line. Each frame with input is flushed, so a
// session that crashes leaves its log up to that point for a bug report. The file is opened
// through the engine's writer: a named pipe or a device at the path is refused, never waited on.
class SessionRecorder final : public engine::InputObserver {
public:
    // Creates `path` (replacing it) and writes `start`; nullptr, with `problem` set ("cannot write
    // the session log FILE: not a regular file but a named pipe"), when it cannot.
    static std::unique_ptr<SessionRecorder> open(const std::string& path, const SessionLog& start,
                                                 std::string* problem);
    ~SessionRecorder() override;

    // The random generator was seeded: the next frame's log says so first.
    void seeded(uint64_t seed);
    // The game was shown or hidden (focus, minimising): the next frame's log says so.
    void shownChanged(bool shown);
    // A frame of `seconds` has run; writes it with what was queued for it.
    void frameRan(double seconds);
    // Writes the end and closes the file; nothing is written after it.
    void finish(const SessionLog::End& end);

    void keyQueued(engine::Key key, bool down) override;
    void pointerQueued(engine::PointerAction action, engine::vec2 position, int pointerId) override;

private:
    explicit SessionRecorder(engine::OutputFile out) : out_(std::move(out)) {}
    void writeIdleRun();
    // Writes what is buffered; after a failed write nothing more is written.
    void flush();

    engine::OutputFile out_;
    std::string buffered_;
    std::vector<SessionLog::Event> pending_;
    SessionLog::Frames idle_{0.0, 0, {}};  // frames without input not written yet
    bool finished_ = false;
};
