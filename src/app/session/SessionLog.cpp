/*
 * Turns a session into lines of text and reads such text back into a session. The format functions
 * and the Reader share one grammar: a header in fixed order, settings and services, then input
 * lines, each group closed by the frame line it belongs to, and an optional end line. The Reader
 * goes through the text once, line by line, and stops at the first problem, which it returns with
 * the line number in place of a log. A change to what one side writes needs the same change in
 * what the other accepts.
 */
#include "app/session/SessionLog.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "platform/core/PrintableText.h"
#include "shell/PrefManager.h"

namespace {

// A piece of a line of the log, for a message: escaped and bounded, in single quotes.
std::string shown(std::string_view piece) { return engine::quotedText(piece, 40, '\''); }

// Limits the Reader puts on pointer lines and frame lines. The message in read() spells the frame
// limit out as "from 0 to 1", so the two change together.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr int kMaxPointerId = 1'000'000;
constexpr double kMaxFrameSeconds = 1.0;

// These words must stay the ones actionFromName() knows, or a written pointer line would not read
// back.
std::string_view actionName(engine::PointerAction action) {
    switch (action) {
        case engine::PointerAction::Down:
            return "down";
        case engine::PointerAction::Move:
            return "move";
        case engine::PointerAction::Up:
            return "up";
    }
    // Reached only by a value outside the three enumerators. Without a default case, a compiler
    // can warn when a new action has no word.
    return "move";
}

std::optional<engine::PointerAction> actionFromName(std::string_view name) {
    if (name == "down") return engine::PointerAction::Down;
    if (name == "move") return engine::PointerAction::Move;
    if (name == "up") return engine::PointerAction::Up;
    return std::nullopt;
}

// Shortest text that reads back to the same value.
std::string number(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 leaves room and the "0"
    // below is only a fallback.
    char text[32];
    const auto [end, problem] = std::to_chars(text, text + sizeof text, value);
    return problem == std::errc() ? std::string(text, end) : "0";
}
// A separate overload keeps coordinates short: 0.1f gives "0.1", while widened to double it would
// give "0.10000000149011612".
std::string number(float value) {
    char text[32];
    const auto [end, problem] = std::to_chars(text, text + sizeof text, value);
    return problem == std::errc() ? std::string(text, end) : "0";
}

// Takes the whole text as one number or gives none: "12x" stops before the end and is refused, as
// are an empty text, a leading space or plus sign, and a value too large for T.
template <class T>
std::optional<T> parse(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Splits a line at single spaces.
std::vector<std::string_view> words(std::string_view line) {
    // Always holds at least one piece, so callers may read the first without a check. An empty
    // line gives one empty piece, and "a  b" gives "a", "" and "b", so a doubled space changes the
    // count and is not skipped.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t space = line.find(' ', start);
        const size_t stop = space == std::string_view::npos ? line.size() : space;
        out.push_back(line.substr(start, stop - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return out;
}

// Reads the log line by line; `fail` records the first problem with its line number.
class Reader {
public:
    // Keeps only a view, so the text must outlive the Reader. The position never goes back, so one
    // Reader serves one read().
    explicit Reader(std::string_view text) : text_(text) {}

    // Takes the header first, then loops over the rest, holding input lines in `pending` until the
    // next frame line claims them.
    SessionLogParse read() {
        SessionLog log;
        if (text_.size() > kMaxSessionLogBytes) return failed("the log is larger than 64 MiB");
        if (!next() || line_ != kSessionHeader)
            return failed("not a pawmend session log (no \"" + std::string(kSessionHeader) + "\" first line)");
        // The order of these calls is the order of the header lines, since each takes the next
        // line. The first to fail ends the chain and leaves its reason in problem_.
        if (!field("version", log.version) || !checksum(log.scenesChecksum) || !screen(log) ||
            !field("scene", log.scene) || !level(log.level))
            return failed(problem_);
        std::vector<SessionLog::Event> pending;
        int64_t frames = 0;
        size_t entries = 0;
        while (next()) {
            if (++entries > kMaxSessionEntries)
                return failed("more than " + std::to_string(kMaxSessionEntries) + " lines of frames and input");
            const std::vector<std::string_view> w = words(line_);
            // Settings apply to the whole session, so they are refused once a frame or an input
            // line has been read.
            if (w[0] == "setting" || w[0] == "service") {
                if (!log.frames.empty() || !pending.empty())
                    return failed(std::string(w[0]) + " lines come before the first frame");
                // Settings and services share one limit, checked before the new one is added, so
                // the total can reach kMaxSessionSettings but not pass it.
                if (log.settings.size() + log.services.size() >= kMaxSessionSettings)
                    return failed("more than " + std::to_string(kMaxSessionSettings) + " settings and services");
                if (!readSetting(w, log)) return failed(problem_);
                continue;
            }
            if (w[0] == "end") {
                // Input belongs to the frame after it, and no frame can follow the end line.
                if (!pending.empty()) return failed("input after the last frame");
                SessionLog::End end;
                if (w.size() < 3) return failed("end needs the frames, the saved level and the scene");
                const auto count = parse<int64_t>(w[1]);
                const auto saved = parse<int>(w[2]);
                // The count is of frames, not lines: one "frame" line and one "idle 5" line need
                // "end 6". A mismatch shows that lines were lost or added.
                if (!count || *count != frames)
                    return failed("end says " + engine::printableText(w[1].substr(0, 40)) + " frames, the log has " +
                                  std::to_string(frames));
                if (!saved || *saved < 0 || *saved > PrefManager::kLastLevel)
                    return failed("end: a saved level from 0 to " + std::to_string(PrefManager::kLastLevel) + ", not " +
                                  shown(w[2]));
                end.frames = *count;
                end.level = *saved;
                // The scene is cut from the line itself, as it may contain spaces. For "end 120 3
                // demo" the offset is 3 + 3 + 1 + 3 = 10, where "demo" begins; with "end 120 3"
                // the offset is past the 9 characters and the scene is empty.
                const size_t sceneAt = w[0].size() + w[1].size() + w[2].size() + 3;  // after "end F L "
                end.scene = std::string(sceneAt <= line_.size() ? line_.substr(sceneAt) : std::string_view());
                log.end = end;
                // A newline that closes the end line is fine, because next() does not count the
                // nothing after it as a line.
                if (next()) return failed("lines after the end");
                break;
            }
            if (w[0] == "frame" || w[0] == "idle") {
                SessionLog::Frames run;
                // "idle 30 0.016" has a count and "frame 0.016" has none and stands for one frame.
                // The seconds are the last word in both.
                const bool idle = w[0] == "idle";
                if (w.size() != (idle ? 3u : 2u))
                    return failed(idle ? "idle needs a count and the seconds of each frame"
                                       : "frame needs its seconds");
                if (idle) {
                    const auto repeat = parse<int64_t>(w[1]);
                    if (!repeat || *repeat < 1) return failed("idle: a count of frames from 1, not " + shown(w[1]));
                    // Input is applied before one particular frame, so a run of repeated frames
                    // has no place for it.
                    if (!pending.empty()) return failed("idle frames cannot carry input");
                    run.repeat = *repeat;
                }
                const auto seconds = parse<double>(w.back());
                // The finite check matters because from_chars also accepts "nan" and "inf", and a
                // NaN would pass both comparisons.
                if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds > kMaxFrameSeconds)
                    return failed("a frame's seconds from 0 to 1, not " + shown(w.back()));
                run.seconds = *seconds;
                run.events = std::move(pending);
                // A moved-from vector has no promised contents, so it is cleared before it gathers
                // input for the next frame.
                pending.clear();
                // Compared by subtraction, since `frames` never exceeds the limit here, while
                // adding a huge repeat count to it could overflow.
                if (run.repeat > kMaxSessionFrames - frames)
                    return failed("more than " + std::to_string(kMaxSessionFrames) + " frames");
                frames += run.repeat;
                log.frames.push_back(std::move(run));
                continue;
            }
            SessionLog::Event event;
            if (!readEvent(w, event)) return failed(problem_);
            pending.push_back(event);
        }
        // Covers a log that stops without an end line. Such a log is accepted, as after a crash,
        // unless input is left with no frame to carry it.
        if (!log.end && !pending.empty()) return failed("input after the last frame");
        return {std::move(log), ""};
    }

private:
    // Moves line_ to the next line, without its newline, or returns false at the end of the text.
    // The last line may lack a newline, and blank lines count as lines, so the numbers match those
    // of a text editor.
    bool next() {
        if (position_ >= text_.size()) return false;
        const size_t newline = text_.find('\n', position_);
        if (newline == std::string_view::npos) {
            line_ = text_.substr(position_);
            position_ = text_.size();
        } else {
            line_ = text_.substr(position_, newline - position_);
            position_ = newline + 1;
        }
        ++lineNumber_;
        return true;
    }
    // Returns false so that a check can record its reason and leave in one statement; read() then
    // passes problem_ to failed().
    bool fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }
    SessionLogParse failed(const std::string& problem) const {
        return {std::nullopt, "line " + std::to_string(lineNumber_) + ": " + problem};
    }
    // "NAME VALUE" (VALUE may be empty); false (with a problem) when the line is another.
    bool field(std::string_view name, std::string& value) {
        if (!next()) return fail("the log ends before its \"" + std::string(name) + "\" line");
        // The name must be the whole line or be followed by a space, so "levels 3" is not taken
        // for "level".
        if (!(line_ == name || line_.starts_with(std::string(name) + " ")))
            return fail("expected the \"" + std::string(name) + "\" line");
        value = std::string(line_.size() > name.size() ? line_.substr(name.size() + 1) : std::string_view());
        if (value.size() > 4096) return fail(std::string(name) + " is longer than 4096 bytes");
        return true;
    }
    bool checksum(uint32_t& out) {
        std::string text;
        if (!field("scenes", text)) return false;
        uint32_t value = 0;
        // from_chars takes neither a sign nor a "0x" prefix here, so together with the length
        // check exactly eight hexadecimal digits pass.
        const auto [stop, problem] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        if (text.size() != 8 || problem != std::errc() || stop != text.data() + text.size())
            return fail("scenes: 8 hexadecimal digits, not " + shown(text));
        out = value;
        return true;
    }
    bool screen(SessionLog& log) {
        std::string text;
        if (!field("screen", text)) return false;
        const std::vector<std::string_view> w = words(text);
        // With any other number of words both sides stay empty, and one message below covers every
        // case.
        const auto width = w.size() == 2 ? parse<int>(w[0]) : std::nullopt;
        const auto height = w.size() == 2 ? parse<int>(w[1]) : std::nullopt;
        auto fits = [](std::optional<int> side) {
            return side && *side >= AppOptions::kMinScreenSide && *side <= AppOptions::kMaxScreenSide;
        };
        // The message gives the limits as digits, so a change to the AppOptions constants has to
        // be repeated here.
        if (!fits(width) || !fits(height))
            return fail("screen: a width and a height from 64 to 8192, not " + shown(text));
        log.screenWidth = *width;
        log.screenHeight = *height;
        return true;
    }
    bool level(int& out) {
        std::string text;
        if (!field("level", text)) return false;
        const auto value = parse<int>(text);
        if (!value || *value < 0 || *value > PrefManager::kLastLevel)
            return fail("level: from 0 to " + std::to_string(PrefManager::kLastLevel) + ", not " + shown(text));
        out = *value;
        return true;
    }
    static bool isSettingName(std::string_view name) {
        // Requires exactly one dot with text on both sides: "adNetwork.seed" passes, while "seed",
        // ".seed" and "a.b.c" do not.
        const size_t dot = name.find('.');
        return !name.empty() && name.size() <= 64 && dot != std::string_view::npos && dot > 0 &&
               dot + 1 < name.size() && name.find('.', dot + 1) == std::string_view::npos &&
               name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") ==
                   std::string_view::npos;
    }
    // "setting KEY VALUE" (VALUE a JSON number, text or flag) or "service NAME on|off".
    bool readSetting(const std::vector<std::string_view>& w, SessionLog& log) {
        if (w[0] == "service") {
            if (w.size() != 3 || w[1].empty() || w[1].size() > 32 ||
                w[1].find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos ||
                (w[2] != "on" && w[2] != "off"))
                return fail("service: a service's name, then on or off");
            log.services.push_back({std::string(w[1]), w[2] == "on"});
            return true;
        }
        if (w.size() < 3 || !isSettingName(w[1])) return fail("setting: a key (section.name), then its value");
        // Cut from the line and not from the words, since a quoted text may contain spaces. For
        // "setting adNetwork.seed 7" the offset is 7 + 14 + 2 = 23, the position of the 7.
        const std::string_view value = line_.substr(w[0].size() + w[1].size() + 2);
        if (value.size() > 1024) return fail("setting " + std::string(w[1]) + ": a value of at most 1024 bytes");
        // The false argument turns exceptions off, so malformed JSON comes back as a discarded
        // value. The parsed value only serves the check; the original text is stored, so it is
        // written back unchanged.
        const nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
        if (parsed.is_discarded() || !(parsed.is_number() || parsed.is_string() || parsed.is_boolean()))
            return fail("setting " + std::string(w[1]) + ": a number, a text in quotes or true or false");
        log.settings.push_back({std::string(w[1]), std::string(value)});
        return true;
    }
    bool readEvent(const std::vector<std::string_view>& w, SessionLog::Event& event) {
        if (w[0] == "shown") {
            if (w.size() != 2 || (w[1] != "0" && w[1] != "1"))
                return fail("shown: 1 (the game is shown) or 0 (hidden)");
            event.kind = SessionLog::Event::Kind::Shown;
            event.down = w[1] == "1";
            return true;
        }
        if (w[0] == "seed") {
            // Read as unsigned 64-bit, so the full range of seeds survives and a minus sign is
            // refused.
            const auto seed = w.size() == 2 ? parse<uint64_t>(w[1]) : std::nullopt;
            if (!seed) return fail("seed: a whole number from 0 to 18446744073709551615");
            event.kind = SessionLog::Event::Kind::Seed;
            event.seed = *seed;
            return true;
        }
        if (w[0] == "key") {
            const std::optional<engine::Key> key = w.size() == 3 ? engine::keyFromName(w[1]) : std::nullopt;
            if (!key || (w[2] != "down" && w[2] != "up")) return fail("key: a key name, then down or up");
            event.kind = SessionLog::Event::Kind::Key;
            event.key = *key;
            event.down = w[2] == "down";
            return true;
        }
        if (w[0] == "pointer") {
            const auto action = w.size() == 5 ? actionFromName(w[1]) : std::nullopt;
            const auto x = w.size() == 5 ? parse<float>(w[2]) : std::nullopt;
            const auto y = w.size() == 5 ? parse<float>(w[3]) : std::nullopt;
            const auto id = w.size() == 5 ? parse<int>(w[4]) : std::nullopt;
            // An empty optional fails here too, so a wrong word count, an unreadable number, NaN
            // and infinity share one message.
            auto inRange = [](std::optional<float> v) {
                return v && std::isfinite(*v) && std::abs(*v) <= kMaxCoordinate;
            };
            if (!action || !inRange(x) || !inRange(y) || !id || *id < 0 || *id > kMaxPointerId)
                return fail("pointer: down, move or up, then x and y in pixels and the pointer's number");
            event.kind = SessionLog::Event::Kind::Pointer;
            event.action = *action;
            event.position = {*x, *y};
            event.pointerId = *id;
            return true;
        }
        // Also the answer to an empty line, whose first word is empty.
        return fail("unknown line " + shown(line_));
    }

    std::string_view text_;
    size_t position_ = 0;
    // A view into text_ of the current line. Words split from it stay valid after next(), as they
    // point into the same text.
    std::string_view line_;
    size_t lineNumber_ = 0;
    std::string problem_;
};

}  // namespace

int64_t SessionLog::frameCount() const {
    // Sums the repeats, as one entry may stand for many frames: runs of 1, 1 and 30 give 32, not
    // 3.
    int64_t count = 0;
    for (const Frames& run : frames) count += run.repeat;
    return count;
}

std::string formatSessionSettings(const SessionLog& log) {
    std::string text;
    // Settings go before services whatever their order in a log that was read, since the two are
    // kept in separate lists.
    for (const SessionLog::Setting& setting : log.settings)
        text += "setting " + setting.key + " " + setting.value + "\n";
    for (const SessionLog::Service& service : log.services)
        text += "service " + service.name + (service.on ? " on\n" : " off\n");
    return text;
}

std::string formatSessionStart(const SessionLog& log) {
    char checksum[16];
    // Padded to eight digits because the Reader insists on that length: 0x1f becomes "0000001f".
    std::snprintf(checksum, sizeof checksum, "%08x", log.scenesChecksum);
    // The lines must keep the order in which read() asks for them. The version and scene are
    // written as they are, so neither may contain a line break.
    return std::string(kSessionHeader) + "\nversion " + log.version + "\nscenes " + checksum + "\nscreen " +
           std::to_string(log.screenWidth) + " " + std::to_string(log.screenHeight) + "\nscene " + log.scene +
           "\nlevel " + std::to_string(log.level) + "\n" + formatSessionSettings(log);
}

std::string formatSessionFrames(const SessionLog::Frames& frames) {
    std::string text;
    // Input lines go before the frame line, because the Reader gives gathered input to the frame
    // that follows.
    for (const SessionLog::Event& event : frames.events) {
        switch (event.kind) {
            case SessionLog::Event::Kind::Seed:
                text += "seed " + std::to_string(event.seed) + "\n";
                break;
            case SessionLog::Event::Kind::Key:
                text += "key " + std::string(engine::keyName(event.key)) + (event.down ? " down\n" : " up\n");
                break;
            case SessionLog::Event::Kind::Shown:
                text += event.down ? "shown 1\n" : "shown 0\n";
                break;
            case SessionLog::Event::Kind::Pointer:
                text += "pointer " + std::string(actionName(event.action)) + " " + number(event.position.x) + " " +
                        number(event.position.y) + " " + std::to_string(event.pointerId) + "\n";
                break;
        }
    }
    // A run of one is written as "frame", the form that may follow input. The Reader refuses
    // "idle" after input, so a run with events must have a repeat of 1.
    if (frames.repeat == 1) return text + "frame " + number(frames.seconds) + "\n";
    return text + "idle " + std::to_string(frames.repeat) + " " + number(frames.seconds) + "\n";
}

std::string formatSessionEnd(const SessionLog::End& end) {
    // An empty scene leaves a trailing space, which reads back as an empty scene.
    return "end " + std::to_string(end.frames) + " " + std::to_string(end.level) + " " + end.scene + "\n";
}

std::string formatSessionLog(const SessionLog& log) {
    std::string text = formatSessionStart(log);
    for (const SessionLog::Frames& run : log.frames) text += formatSessionFrames(run);
    if (log.end) text += formatSessionEnd(*log.end);
    return text;
}

// The log that comes back owns its strings, so `text` is needed only during the call.
SessionLogParse parseSessionLog(std::string_view text) { return Reader(text).read(); }
