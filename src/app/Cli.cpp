/*
 * Turns the program's arguments into a CliResult, which holds either the options or a one-line
 * error. A Reader walks the arguments from left to right, and each flag stores its checked value
 * in the options. Once the arguments are used up, it refuses flags that contradict one another.
 * The first failure is kept in the result and ends the walk, so the combination checks see values
 * that have each passed their own test. File, folder and scene names are passed on as text,
 * without being opened or looked up here. The help text is a separate literal that the parser does
 * not consult.
 */
#include "app/Cli.h"

#include "shell/PrefManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Bounds on what a run may ask for. The two limits on length fit together: 1.0e7 seconds at 60
// steps a second are 600 million frames, which is below kMaxFrames and far inside int64_t.
constexpr int64_t kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 1.0e7;
constexpr int kMaxAutoplayLevels = 100'000;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Reads the whole text as one number, or returns nullopt. std::from_chars ignores the locale and
// skips no spaces, and the check of stop against end refuses leftovers: "120" gives 120, while
// "120x", " 120", "+120" and an empty text give nothing. A number too large for the type is
// refused as well, not clamped.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Walks the arguments, giving each flag its value from "--flag=value" or the next argument.
class Reader {
public:
    explicit Reader(std::span<const std::string_view> args) : args_(args) {}

    // Good for one call, since the result is moved out at the end. An error found before --help
    // still ends the loop, so "--frames x --help" reports the bad number, while "--help --frames
    // x" never reaches it.
    CliResult read() {
        // --help wins over whatever follows it.
        while (index_ < args_.size() && result_.ok() && !result_.options.help) readOne();
        const AppOptions& o = result_.options;
        // The combination checks wait until the loop is over, so the order in which flags were
        // typed does not matter. Each one tests ok() first, which leaves an earlier error in
        // place, and is skipped for --help, where the other options are of no use.
        if (result_.ok() && !o.help && o.frames && o.seconds) fail("--frames and --seconds cannot be used together");
        if (result_.ok() && !o.help && o.autoplay && (o.frames || o.seconds))
            fail("--autoplay runs until its levels are done; it cannot be used with --frames or --seconds");
        // The chain names the first clash it finds, in its own order and not in that of the
        // command line: with "--scene tailor --frames 10" added, the message names --frames. A
        // null clash means there is nothing to refuse.
        if (result_.ok() && !o.help && o.autoplayStation) {
            const char* clash = o.autoplay          ? "--autoplay"
                                : o.frames          ? "--frames"
                                : o.seconds         ? "--seconds"
                                : !o.scene.empty()  ? "--scene"
                                : !o.replay.empty() ? "--replay"
                                                    : nullptr;
            if (clash)
                fail(std::string("--autoplay-station plays the station until it is done; it cannot be used with ") +
                     clash);
        }
        // The folder needs a run that has stages to draw, and any one of the three flags will do:
        // --autoplay, --autoplay-station or --replay.
        if (result_.ok() && !o.help && !o.screenshotDir.empty() && !o.autoplay && !o.autoplayStation &&
            o.replay.empty())
            fail("--screenshot-dir needs --autoplay or --replay (use --screenshot FILE for one picture)");
        // --autoplay-station is missing from this chain because the check above has already
        // refused it together with --replay. A new option that changes how a session starts or how
        // long it lasts belongs in the list too.
        if (result_.ok() && !o.help && !o.replay.empty()) {
            // The recording says how the session began and how long it ran.
            const char* clash = o.autoplay           ? "--autoplay"
                                : o.frames           ? "--frames"
                                : o.seconds          ? "--seconds"
                                : !o.scene.empty()   ? "--scene"
                                : o.level            ? "--level"
                                : o.seed             ? "--seed"
                                : o.screen           ? "--screen"
                                : !o.record.empty()  ? "--record"
                                : !o.dataDir.empty() ? "--data-dir"
                                                     : nullptr;
            if (clash)
                fail(std::string("--replay plays the recorded session as it began; it cannot be used with ") + clash);
        }
        // A member is not moved on return by itself, hence the explicit std::move. After an error
        // the options still hold whatever was read before it, so callers must test ok() first.
        return std::move(result_);
    }

private:
    // Handles one flag together with its value, which may be the next argument. The caller must
    // make sure that index_ is still inside args_, because the first line reads without a check.
    void readOne() {
        std::string_view arg = args_[index_++];
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=', so "--settings=a=b" gives the flag "--settings" and the value
        // "a=b". Arguments with a single dash are left whole, which makes "-h=1" an unknown flag.
        if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        AppOptions& o = result_.options;
        if (arg == "--help" || arg == "-h") {
            switchFlag(arg, inlineValue, o.help);
        } else if (arg == "--headless") {
            switchFlag(arg, inlineValue, o.headless);
        } else if (arg == "--fixed-step") {
            switchFlag(arg, inlineValue, o.fixedStep);
        } else if (arg == "--mute") {
            switchFlag(arg, inlineValue, o.mute);
        } else if (arg == "--autoplay-station") {
            switchFlag(arg, inlineValue, o.autoplayStation);
        } else if (arg == "--frames") {
            // An empty result means that value() has already recorded the error, so there is
            // nothing more to do here. The other flags with values follow the same pattern.
            if (auto text = value(arg, inlineValue, o.frames.has_value())) {
                auto n = parseNumber<int64_t>(*text);
                if (!n || *n < 0 || *n > kMaxFrames)
                    fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " +
                         quoted(*text));
                else
                    o.frames = *n;
            }
        } else if (arg == "--seconds") {
            if (auto text = value(arg, inlineValue, o.seconds.has_value())) {
                auto s = parseNumber<double>(*text);
                // std::from_chars accepts "inf" and "nan" for a double. NaN would slip through
                // both range comparisons, since each is false for it, so isfinite has to be tested
                // as well. The limit is written out in the message and must be changed together
                // with kMaxSeconds.
                if (!s || !std::isfinite(*s) || *s < 0.0 || *s > kMaxSeconds)
                    fail("--seconds needs a number of seconds from 0 to 1e7, not " + quoted(*text));
                else
                    o.seconds = *s;
            }
        } else if (arg == "--level") {
            if (auto text = value(arg, inlineValue, o.level.has_value())) {
                auto n = parseNumber<int>(*text);
                if (!n || *n < 0 || *n > PrefManager::kLastLevel)
                    fail("--level needs a whole number from 0 to " + std::to_string(PrefManager::kLastLevel) +
                         ", not " + quoted(*text));
                else
                    o.level = *n;
            }
        } else if (arg == "--autoplay") {
            if (auto text = value(arg, inlineValue, o.autoplay.has_value())) {
                auto n = parseNumber<int>(*text);
                // Zero is refused, so an autoplay option that is present stands for at least one
                // level.
                if (!n || *n < 1 || *n > kMaxAutoplayLevels)
                    fail("--autoplay needs a number of levels from 1 to " + std::to_string(kMaxAutoplayLevels) +
                         ", not " + quoted(*text));
                else
                    o.autoplay = *n;
            }
        } else if (arg == "--screen") {
            if (auto text = value(arg, inlineValue, o.screen.has_value())) {
                // "1080x1920" splits at position 4 into 1080 and 1920. Without an 'x' both sides
                // stay empty, and in "100x200x300" the second part is "200x300", which parseNumber
                // refuses. All of these end in the same message as a side out of range.
                const size_t x = text->find('x');
                auto w = x == std::string_view::npos ? std::nullopt : parseNumber<int>(text->substr(0, x));
                auto h = x == std::string_view::npos ? std::nullopt : parseNumber<int>(text->substr(x + 1));
                auto inRange = [](std::optional<int> side) {
                    return side && *side >= AppOptions::kMinScreenSide && *side <= AppOptions::kMaxScreenSide;
                };
                if (!inRange(w) || !inRange(h))
                    fail("--screen needs WIDTHxHEIGHT in pixels, each from " +
                         std::to_string(AppOptions::kMinScreenSide) + " to " +
                         std::to_string(AppOptions::kMaxScreenSide) + ", not " + quoted(*text));
                else
                    o.screen = AppOptions::ScreenSize{*w, *h};
            }
        } else if (arg == "--seed") {
            if (auto text = value(arg, inlineValue, o.seed.has_value())) {
                // The full range of the type is allowed, so parsing is the only check: from_chars
                // takes no minus sign for an unsigned type and reports a number beyond 64 bits as
                // an error.
                auto n = parseNumber<uint64_t>(*text);
                if (!n)
                    fail("--seed needs a whole number from 0 to " +
                         std::to_string(std::numeric_limits<uint64_t>::max()) + ", not " + quoted(*text));
                else
                    o.seed = *n;
            }
        } else if (arg == "--settings") {
            stringFlag(arg, inlineValue, o.settings);
        } else if (arg == "--record") {
            stringFlag(arg, inlineValue, o.record);
        } else if (arg == "--replay") {
            stringFlag(arg, inlineValue, o.replay);
        } else if (arg == "--screenshot-dir") {
            stringFlag(arg, inlineValue, o.screenshotDir);
        } else if (arg == "--scene") {
            stringFlag(arg, inlineValue, o.scene);
        } else if (arg == "--data-dir") {
            stringFlag(arg, inlineValue, o.dataDir);
        } else if (arg == "--scenes") {
            stringFlag(arg, inlineValue, o.scenesDir);
        } else if (arg == "--screenshot") {
            stringFlag(arg, inlineValue, o.screenshot);
        } else if (arg == "--sound-file") {
            stringFlag(arg, inlineValue, o.soundFile);
        } else if (arg.starts_with("-")) {
            // Also reached by short flags other than -h, and by a lone "-".
            fail("unknown flag " + quoted(arg));
        } else {
            fail("unexpected argument " + quoted(arg));
        }
    }

    // An inline value is refused even when it is empty, as in "--mute=". Repeating a switch is
    // harmless, unlike repeating a flag with a value.
    void switchFlag(std::string_view flag, std::optional<std::string_view> inlineValue, bool& target) {
        if (inlineValue) return fail(std::string(flag) + " takes no value");
        target = true;
    }

    // A non-empty target serves as the sign that the flag was given before. That works because
    // value() never returns an empty text, so the target must also start out empty in AppOptions.
    void stringFlag(std::string_view flag, std::optional<std::string_view> inlineValue, std::string& target) {
        if (auto text = value(flag, inlineValue, !target.empty())) target = std::string(*text);
    }

    // The flag's value, or nullopt after recording why there is none.
    std::optional<std::string_view> value(std::string_view flag, std::optional<std::string_view> inlineValue,
                                          bool alreadyGiven) {
        if (alreadyGiven) {
            fail(std::string(flag) + " is given more than once");
            return std::nullopt;
        }
        std::optional<std::string_view> text = inlineValue;
        // The next argument is taken unless it starts with "--", so "--frames --headless" reports
        // a missing value instead of swallowing the second flag. A single dash is let through:
        // "--level -5" reaches the range check and gets its clearer message. A value that starts
        // with "--" can still be given after '='.
        if (!text && index_ < args_.size() && !args_[index_].starts_with("--")) text = args_[index_++];
        if (!text || text->empty()) {
            fail(std::string(flag) + " needs a value");
            return std::nullopt;
        }
        return text;
    }

    // Keeps the first message and drops later ones. It does not leave the calling method, so
    // callers must return or branch themselves. The message must not be empty, since an empty
    // error counts as success.
    void fail(std::string message) {
        if (result_.ok()) result_.error = std::move(message);
    }

    // Borrowed from the caller and not copied, so the arguments must outlive the Reader.
    std::span<const std::string_view> args_;
    // The next argument to read. Both readOne() and value() move it forward, which is how a value
    // is kept from being read again as a flag.
    size_t index_ = 0;
    CliResult result_;
};

}  // namespace

// The Reader lasts for this one expression, and the options keep their texts as std::string
// copies, so the caller may drop the arguments afterwards.
CliResult Cli::parse(std::span<const std::string_view> args) { return Reader(args).read(); }

// The defaults and limits in this text are typed by hand, such as 600 frames for kDefaultFrames
// (600 / 60 = 10 s), and must be changed along with the constants. The literal opens right before
// "usage" to avoid a blank first line, and a closing parenthesis followed by a double quote inside
// it would end it early.
std::string Cli::helpText() {
    return R"(usage: pawmend [flags]

pawmend is a casual 3D game in which the player treats and rescues animals with drag gestures.
It starts in the build list's first scene (the clinic), which plays the saved level. With a
display ($DISPLAY or $WAYLAND_DISPLAY) it plays in a window: the mouse is the finger, F5 reads
the current scene file again, Escape quits; the game advances in steps of 1/60 s as real time
passes, at most 4 a drawn frame. Otherwise, and with --headless or --autoplay, it runs without a
window and simulates 1/60 s per frame.

  --headless         run without a window
  --fixed-step       in a window, one 1/60 s step per drawn frame as a headless run does,
                     however long the frame took: the game slows down where frames are slow
                     (for tests that want a step for each picture)
  --frames N         run N frames, then stop (headless default 600, i.e. 10 s; a window
                     runs until it is closed)
  --seconds S        run S seconds of simulated time instead (S may have a fraction)
  --scene NAME       start in scene NAME of the build list (default: its first scene);
                     a path ending in .json loads that scene file instead
  --scenes DIR       read the build list (build.json) and scene files from DIR
                     (default: the scenes folder of the source tree)
  --level N          save N as the current level before the first frame
  --screenshot FILE  after the last frame, draw it offscreen (no display needed) and write
                     it to FILE as a PNG
  --autoplay N       headless: the built-in player plays N levels from the saved level
                     through pointer input alone (press, drag, release, tap the finish
                     panel's button), across scene loads; prints one line per level (number,
                     kind, simulated seconds, frames) and a summary; exit code 1 when a level
                     is not completed within 180 simulated seconds. Game log lines below
                     warnings are left out. With --scene tailor or --scene station it plays
                     that scene once instead. Not with --frames or --seconds
  --autoplay-station the same as --autoplay 1 --scene station: the built-in player treats the
                     pet-care station's cat through pointer input alone (the tool bar
                     included) and prints one line with each treatment's count; exit code 1
                     when a treatment is not done within 180 simulated seconds. Not with
                     --autoplay, --frames, --seconds or --scene
  --screenshot-dir DIR
                     with --autoplay or --replay: draw a PNG of each stage of each level
                     offscreen into DIR (level-N-KIND-K-STAGE.png; the tailor's table
                     tailor-K-STAGE.png, the station station-K-STAGE.png)
  --screen WxH       the device's screen in pixels (default 1080x1920, a 9:16 phone; a
                     390x844 phone is 1080x2337 at that density)
  --seed N           the random draws (which dog, which animal): level L of a run with seed N
                     always draws the same, so a run repeats, and the levels of one run
                     differ (default: a fixed seed headless, a fresh one in a window)
  --settings FILE    read the services' keys and identifiers from FILE (JSON, checked when
                     read: an unknown key or a value out of bounds ends the run)
  --record FILE      write the session's log to FILE as it goes: the scene, saved level,
                     screen and seed it started from, then every 1/60 s game step's input
  --replay FILE      play a recorded session back headless, with the saved level in memory:
                     prints each level as --autoplay does, then whether it ended as recorded
                     (exit code 1 when it did not). Only --screenshot, --screenshot-dir,
                     --scenes, --sound-file and --mute go with it
  --sound-file FILE  write what a player would have heard to FILE (a WAV file: 48 kHz,
                     16-bit, mono), mixed in game time: a headless run that simulates 20 s
                     writes 20 s of sound, in step with its frames (headless and in a window)
  --mute             no sound this run (the sound file, if any, is silent)
  --data-dir DIR     keep the saved data in DIR (default: $XDG_DATA_HOME/pawmend or
                     ~/.local/share/pawmend)
  -h, --help         show this text

Flags take their value as the next argument or after '=' (--frames=120).
A bad command line, an unknown scene or an unreadable file ends the run with exit code 2;
a screenshot that cannot be written, an autoplay level not completed, or a replay that did not end
as recorded, with exit code 1.
)";
}
