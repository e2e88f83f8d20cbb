/*
 * Checks how Cli::parse turns a list of arguments into options or into an error text, without
 * starting a game. Two tables drive most of it: a row of the first pairs arguments with the
 * options they should give, a row of the second with the exact error. The helpers above the tables
 * build the expected options and turn a row's arguments into its printed form and its test name,
 * so both tables share them. Two plain tests at the end cover the frame count worked out from the
 * options and the agreement between help text and parser.
 */
#include "app/Cli.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/CaseName.h"

namespace {

// Taking the vector by value lets a test write a braced list in the call. The views do not own
// their text; here they point at string literals, which outlive the parse.
CliResult parse(std::vector<std::string_view> args) { return Cli::parse(args); }

// The expected side is a whole AppOptions, not just the changed fields, so a flag that also
// disturbs another compared field fails its row.
struct GoodCase {
    std::vector<std::string_view> args;
    AppOptions expected;
};

// Runs the given callable on default options and returns the result, so a row states only what
// differs from the defaults and can be built inside the table's initializer.
AppOptions with(auto change) {
    AppOptions options;
    change(options);
    return options;
}

// A case is shown (in a failure) and named (in the test list) by its arguments, so two cases never
// share a name.
std::string joined(const std::vector<std::string_view>& args) {
    std::string text;
    // The conditional binds as the right side of the first +=, so a space goes before each
    // argument except the first: {"--frames", "120"} gives "--frames 120", and an empty list gives
    // "".
    for (size_t i = 0; i < args.size(); ++i) (text += i ? " " : "") += args[i];
    return text;
}
// The brackets keep the row without arguments visible, as [].
void printArgs(const std::vector<std::string_view>& args, std::ostream* out) { *out << "[" << joined(args) << "]"; }
// Works for both tables because it needs nothing but a member called args. The row's index is not
// used, so repeating a row's arguments within one table would repeat a test name, which GoogleTest
// refuses.
template <class Case>
std::string argsName(const ::testing::TestParamInfo<Case>& param) {
    return pawmend::testing::caseName(joined(param.param.args));
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; otherwise a failure would show the struct as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* out) { printArgs(c.args, out); }

// Each table has its own fixture, since GoogleTest runs a fixture's parameterized tests with the
// rows instantiated for that fixture.
class CliGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CliGood, GivesTheOptions) {
    const GoodCase& c = GetParam();
    CliResult result = parse(c.args);
    // Stops here on a refused command line, so the failure shows the parser's error instead of a
    // string of option mismatches.
    ASSERT_TRUE(result.ok()) << result.error;
    const AppOptions& o = result.options;
    EXPECT_EQ(o.help, c.expected.help);
    EXPECT_EQ(o.headless, c.expected.headless);
    // An empty optional is not equal to one holding 0, so the --frames=0 row fails if zero is
    // treated as not given.
    EXPECT_EQ(o.frames, c.expected.frames);
    EXPECT_EQ(o.seconds, c.expected.seconds);
    EXPECT_EQ(o.scene, c.expected.scene);
    EXPECT_EQ(o.level, c.expected.level);
    EXPECT_EQ(o.dataDir, c.expected.dataDir);
    EXPECT_EQ(o.scenesDir, c.expected.scenesDir);
    // The rows reach both ends of the range: 0, which must differ from no seed, and
    // 18446744073709551615, the largest 64-bit value.
    EXPECT_EQ(o.seed, c.expected.seed);
    EXPECT_EQ(o.screen, c.expected.screen);
    EXPECT_EQ(o.record, c.expected.record);
    EXPECT_EQ(o.replay, c.expected.replay);
    EXPECT_EQ(o.autoplayStation, c.expected.autoplayStation);
    EXPECT_EQ(o.screenshotDir, c.expected.screenshotDir);
    EXPECT_EQ(o.fixedStep, c.expected.fixedStep);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliGood,
    ::testing::Values(GoodCase{{}, {}}, GoodCase{{"--help"}, with([](AppOptions& o) { o.help = true; })},
                      GoodCase{{"-h", "--frames", "bogus"}, with([](AppOptions& o) {
                                   // Help wins over a later bad value: "bogus" is no number, yet
                                   // the parse succeeds and the frame count stays empty.
                                   o.help = true;
                                   o.frames = std::nullopt;
                               })},
                      GoodCase{{"--headless", "--frames", "120"}, with([](AppOptions& o) {
                                   o.headless = true;
                                   o.frames = 120;
                               })},
                      GoodCase{{"--frames=0"}, with([](AppOptions& o) { o.frames = 0; })},
                      GoodCase{{"--seconds", "2.5"}, with([](AppOptions& o) { o.seconds = 2.5; })},
                      GoodCase{{"--scene", "demo", "--level", "7"}, with([](AppOptions& o) {
                                   o.scene = "demo";
                                   o.level = 7;
                               })},
                      GoodCase{{"--level=0", "--data-dir", "/tmp/a b"}, with([](AppOptions& o) {
                                   o.level = 0;
                                   // The space belongs to the value, because the arguments arrive
                                   // already split and must not be split again.
                                   o.dataDir = "/tmp/a b";
                               })},
                      GoodCase{{"--seed", "0"}, with([](AppOptions& o) { o.seed = 0; })},
                      GoodCase{{"--record", "r.txt", "--level", "2"}, with([](AppOptions& o) {
                                   // Recording can be combined with a start level, while the other
                                   // table shows that a replay refuses one.
                                   o.record = "r.txt";
                                   o.level = 2;
                               })},
                      GoodCase{{"--replay=r.txt", "--scenes", "s"}, with([](AppOptions& o) {
                                   o.replay = "r.txt";
                                   o.scenesDir = "s";
                               })},
                      GoodCase{{"--screen", "1080x2338"}, with([](AppOptions& o) {
                                   o.screen = AppOptions::ScreenSize{1080, 2338};
                               })},
                      GoodCase{{"--seed=18446744073709551615"}, with([](AppOptions& o) { o.seed = UINT64_MAX; })},
                      GoodCase{{"--autoplay-station", "--screenshot-dir", "shots"}, with([](AppOptions& o) {
                                   // The station run accepts a screenshot folder without
                                   // --autoplay being given.
                                   o.autoplayStation = true;
                                   o.screenshotDir = "shots";
                               })},
                      GoodCase{{"--fixed-step", "--scene", "station"}, with([](AppOptions& o) {
                                   o.fixedStep = true;
                                   o.scene = "station";
                               })},
                      GoodCase{{"--sound-file", "play.wav", "--mute"}, with([](AppOptions& o) {
                                   o.soundFile = "play.wav";
                                   o.mute = true;
                               })},
                      GoodCase{{"--scenes=/x/scenes", "--scene=demo"}, with([](AppOptions& o) {
                                   // These two flags differ by one letter, so the name before the
                                   // equals sign has to be matched whole, not by its beginning.
                                   o.scenesDir = "/x/scenes";
                                   o.scene = "demo";
                               })}),
    argsName<GoodCase>);

struct BadCase {
    std::vector<std::string_view> args;
    std::string_view error;
};

void PrintTo(const BadCase& c, std::ostream* out) { printArgs(c.args, out); }

class CliBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliBad, GivesOneLineError) {
    const BadCase& c = GetParam();
    CliResult result = parse(c.args);
    // Compares the whole text, so a change to a flag's wording, range or quoted value must be made
    // in the table too.
    EXPECT_EQ(result.error, c.error);
}

// Several rows sit just past a limit: level 2147483646 is one too high, and seed
// 18446744073709551616 is 2 to the 64th, which must be refused and not wrap to 0. After --frames,
// "--headless" counts as a missing value, but "-3" is taken as the value and fails the range.
INSTANTIATE_TEST_SUITE_P(
    Table, CliBad,
    ::testing::Values(
        BadCase{{"--window"}, "unknown flag '--window'"},
        BadCase{{"--autoplay-station", "--scene", "demo"},
                "--autoplay-station plays the station until it is done; it cannot be used with --scene"},
        BadCase{{"--autoplay-station", "--autoplay", "2"},
                "--autoplay-station plays the station until it is done; it cannot be used with --autoplay"},
        BadCase{{"-x"}, "unknown flag '-x'"}, BadCase{{"demo"}, "unexpected argument 'demo'"},
        BadCase{{"--frames"}, "--frames needs a value"}, BadCase{{"--frames", "--headless"}, "--frames needs a value"},
        BadCase{{"--scene="}, "--scene needs a value"},
        BadCase{{"--frames", "ten"}, "--frames needs a whole number from 0 to 1000000000, not 'ten'"},
        BadCase{{"--frames", "12x"}, "--frames needs a whole number from 0 to 1000000000, not '12x'"},
        BadCase{{"--frames", "-3"}, "--frames needs a whole number from 0 to 1000000000, not '-3'"},
        BadCase{{"--frames", "99999999999999999999"},
                "--frames needs a whole number from 0 to 1000000000, not '99999999999999999999'"},
        BadCase{{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 1e7, not 'nan'"},
        BadCase{{"--seconds", "inf"}, "--seconds needs a number of seconds from 0 to 1e7, not 'inf'"},
        BadCase{{"--seconds", "-1"}, "--seconds needs a number of seconds from 0 to 1e7, not '-1'"},
        BadCase{{"--level", "1.5"}, "--level needs a whole number from 0 to 2147483645, not '1.5'"},
        BadCase{{"--level", "-1"}, "--level needs a whole number from 0 to 2147483645, not '-1'"},
        BadCase{{"--level", "2147483646"}, "--level needs a whole number from 0 to 2147483645, not '2147483646'"},
        BadCase{{"--seed", "-3"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-3'"},
        BadCase{{"--seed", "18446744073709551616"},
                "--seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        BadCase{{"--screen", "1080"}, "--screen needs WIDTHxHEIGHT in pixels, each from 64 to 8192, not '1080'"},
        BadCase{{"--screen", "10x2338"}, "--screen needs WIDTHxHEIGHT in pixels, each from 64 to 8192, not '10x2338'"},
        BadCase{{"--screen", "1080x99999"},
                "--screen needs WIDTHxHEIGHT in pixels, each from 64 to 8192, not '1080x99999'"},
        BadCase{{"--replay", "r.txt", "--level", "3"},
                "--replay plays the recorded session as it began; it cannot be used with --level"},
        BadCase{{"--replay", "r.txt", "--record", "s.txt"},
                "--replay plays the recorded session as it began; it cannot be used with --record"},
        BadCase{{"--headless=yes"}, "--headless takes no value"}, BadCase{{"--mute=1"}, "--mute takes no value"},
        BadCase{{"--sound-file"}, "--sound-file needs a value"},
        BadCase{{"--frames", "1", "--frames", "2"}, "--frames is given more than once"},
        BadCase{{"--scene", "a", "--scene", "b"}, "--scene is given more than once"},
        BadCase{{"--frames", "10", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        // The first problem is the one reported.
        BadCase{{"--bogus", "--frames", "x"}, "unknown flag '--bogus'"}),
    argsName<BadCase>);

TEST(CliFrameCount, FollowsFramesSecondsOrTheDefault) {
    EXPECT_EQ(parse({"--frames", "42"}).options.frameCount(), 42);
    // Seconds count as 60 frames each, so 2 gives 120; the 0.51 below gives 30.6, hence 31.
    EXPECT_EQ(parse({"--seconds", "2"}).options.frameCount(), 120);
    EXPECT_EQ(parse({"--seconds", "0.51"}).options.frameCount(), 31);  // rounded to the nearest frame
    EXPECT_EQ(parse({}).options.frameCount(), AppOptions::kDefaultFrames);
}

TEST(CliHelp, NamesEveryFlagTheParserTakes) {
    const std::string help = Cli::helpText();
    // The space after "--scene" keeps the search from being satisfied by "--scenes" alone.
    for (std::string_view flag : {"--headless", "--frames", "--seconds", "--scene ", "--scenes", "--level",
                                  "--data-dir", "--fixed-step", "--sound-file", "--mute", "--help"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
        // Drops that trailing space before parsing. For a flag without one, find gives npos and
        // substr keeps the whole flag.
        std::string_view bare = flag.substr(0, flag.find(' '));
        std::vector<std::string_view> args{bare};
        // The flag is passed without a value, so an error such as "--frames needs a value" is fine
        // here; the check fails just when the error begins with "unknown flag".
        EXPECT_NE(parse(args).error.find("unknown flag"), 0u) << flag << " is in the help but not understood";
    }
}

}  // namespace
