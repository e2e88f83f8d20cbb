/*
 * Turns a recorded session back into input for the app. `read` accepts a log only if it parses and
 * carries this build's version; `queueNextFrame` then walks its runs of equal frames, one frame
 * per call, so the caller has to step the app once by the returned seconds between calls.
 */
#include "app/session/SessionReplay.h"

#include "platform/core/App.h"
#include "platform/core/PrintableText.h"
#include "platform/file/FileRead.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceClients.h"
#include "platform/system/AppVersion.h"

std::optional<double> SessionReplay::queueNextFrame(engine::App& app) {
    // Moves past used-up runs, and past a run whose repeat is 0. With repeats 1 and 3, the second
    // call leaves run 0 and the fifth finds no run left.
    while (run_ < log_.frames.size() && playedOfRun_ >= log_.frames[run_].repeat) {
        ++run_;
        playedOfRun_ = 0;
    }
    if (run_ >= log_.frames.size()) return std::nullopt;
    const SessionLog::Frames& run = log_.frames[run_];
    // Events belong to a run's first frame only: a run with repeat 3 queues them once, then plays
    // two frames without input.
    if (playedOfRun_ == 0) {
        for (const SessionLog::Event& event : run.events) {
            switch (event.kind) {
                case SessionLog::Event::Kind::Seed:
                    app.random().setSeed(event.seed);
                    break;
                case SessionLog::Event::Kind::Key:
                    app.input().pushKey(event.key, event.down);
                    break;
                case SessionLog::Event::Kind::Shown:
                    app.module<engine::ServiceClients>().gameShownChanged(event.down);
                    break;
                case SessionLog::Event::Kind::Pointer:
                    app.input().pushPointer(event.action, event.position, event.pointerId);
                    break;
            }
        }
    }
    ++playedOfRun_;
    ++played_;
    return run.seconds;
}

std::optional<SessionLog> SessionReplay::read(const std::string& path, std::string* problem) {
    const engine::FileRead file = engine::readFile(path, kMaxSessionLogBytes);
    if (!file.ok()) {
        if (problem) *problem = path + ": " + file.problem;
        return std::nullopt;
    }
    SessionLogParse parsed = parseSessionLog(file.bytes);
    if (!parsed.log) {
        if (problem) *problem = path + " " + parsed.problem;
        return std::nullopt;
    }
    // The version comes from the file, so the message shows at most 64 bytes of it, made
    // printable.
    if (parsed.log->version != engine::appVersion()) {
        if (problem)
            *problem = path + " was recorded by pawmend " + engine::printableText(parsed.log->version.substr(0, 64)) +
                       " and this is " + std::string(engine::appVersion()) +
                       ": another build would not replay it the same";
        return std::nullopt;
    }
    return std::move(parsed.log);
}
