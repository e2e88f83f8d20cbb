// The session log's text form: what the recorder writes reads back the same, and anything else is
// refused with the line it is on.
#include "app/session/SessionLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = SessionLog::Event::Kind;

// Builds the log that all three tests start from, with one event of each kind the text form is
// checked for here: seed, key, pointer and shown.
SessionLog sampleLog() {
    SessionLog log;
    log.version = "0.1.0";
    log.scenesChecksum = 0x0badf00d;
    log.screenWidth = 1080;
    log.screenHeight = 2338;
    log.scene = "rescue";
    log.level = 4;
    // The largest 64-bit value: a reader that went through a signed integer or a double would not
    // give it back.
    SessionLog::Event seed{Kind::Seed, 18446744073709551615ULL};
    SessionLog::Event key;
    key.kind = Kind::Key;
    key.key = engine::Key::V;
    key.down = true;
    SessionLog::Event press;
    press.kind = Kind::Pointer;
    press.action = engine::PointerAction::Down;
    // Neither coordinate is exact in a short decimal, so the text must carry enough digits to
    // restore every bit of the float.
    press.position = {159.81734f, 0.1f};
    press.pointerId = 3;
    SessionLog::Event hidden;
    hidden.kind = Kind::Shown;
    hidden.down = false;
    // Copied from `hidden`, so the two differ only in `down`, which for this kind says whether the
    // game is shown.
    SessionLog::Event shown = hidden;
    shown.down = true;
    // One value of each accepted form: a number, a quoted text and a boolean. The quotes are part
    // of the stored value.
    log.settings = {{"adNetwork.seed", "7"}, {"ads.sdkState", "\"Release\""}, {"appEvents.initFails", "true"}};
    log.services = {{"ads", true}, {"attribution", false}};
    log.frames.push_back({1.0 / 60.0, 1, {seed, key, press, hidden}});
    // One entry stands for 250 equal frames. It has no events, because idle frames cannot carry
    // input.
    log.frames.push_back({1.0 / 60.0, 250, {}});
    log.frames.push_back({0.043, 1, {press, shown}});
    // The frame count has to agree with the frames above, 1 + 250 + 1 = 252, or the reader refuses
    // the end line.
    log.end = SessionLog::End{252, 5, "clinic"};
    return log;
}

// Formatting the parsed log again and comparing texts covers every written field at once. The
// single checks after it catch what that comparison cannot, such as a value changed the same way
// on both passes.
TEST(SessionLogText, WhatIsWrittenReadsBackTheSame) {
    const SessionLog log = sampleLog();
    const std::string text = formatSessionLog(log);
    const SessionLogParse read = parseSessionLog(text);
    ASSERT_TRUE(read.log) << read.problem << "\n" << text;
    EXPECT_EQ(formatSessionLog(*read.log), text);
    // Counts frames played, not entries: the three entries stand for 1, 250 and 1 frames.
    EXPECT_EQ(read.log->frameCount(), 252);
    EXPECT_EQ(read.log->scene, "rescue");
    EXPECT_EQ(read.log->screenHeight, 2338);
    // Asserted rather than expected, since the lines below index into the frames.
    ASSERT_EQ(read.log->frames.size(), 3u);
    const SessionLog::Event& press = read.log->frames[0].events[2];
    EXPECT_EQ(press.position, log.frames[0].events[2].position) << "positions keep every bit";
    EXPECT_EQ(read.log->frames[0].seconds, 1.0 / 60.0);
    EXPECT_EQ(read.log->frames[0].events[0].seed, 18446744073709551615ULL);
    EXPECT_EQ(read.log->end->scene, "clinic");
    EXPECT_EQ(read.log->frames[0].events[3].kind, Kind::Shown);
    EXPECT_FALSE(read.log->frames[0].events[3].down);
    EXPECT_TRUE(read.log->frames[2].events[1].down);
    ASSERT_EQ(read.log->settings.size(), 3u);
    EXPECT_EQ(read.log->settings[1].value, "\"Release\"");
    ASSERT_EQ(read.log->services.size(), 2u);
    EXPECT_TRUE(read.log->services[0].on);
    EXPECT_FALSE(read.log->services[1].on);

    // A log cut short (the session crashed) still reads, without an end.
    const std::string cut = text.substr(0, text.find("end "));
    // The cut falls at the start of the end line, so every frame line stays whole and the count of
    // 252 comes from the frames alone.
    const SessionLogParse partial = parseSessionLog(cut);
    ASSERT_TRUE(partial.log) << partial.problem;
    EXPECT_FALSE(partial.log->end);
    EXPECT_EQ(partial.log->frameCount(), 252);
}

// Runs a table of broken logs, each wrong in one place, and checks the line number and wording of
// the refusal.
TEST(SessionLogText, AnythingElseIsRefusedWithItsLine) {
    SessionLog plain = sampleLog();
    plain.settings.clear();
    plain.services.clear();
    const std::string start = formatSessionStart(plain);  // 6 lines
    // `text` is a std::string so that a case can hold a zero byte, built with an explicit length.
    // `problem` is only the beginning of the expected message.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"", "line 0: not a pawmend session log"},
        {"pawmend-store 1\n", "line 1: not a pawmend session log"},
        {"pawmend-session 1\nversion 0.1.0\n", "line 2: the log ends before its \"scenes\" line"},
        {"pawmend-session 1\nversion 0.1.0\nscenes xyz\n", "line 3: scenes: 8 hexadecimal digits, not 'xyz'"},
        {"pawmend-session 1\nversion 0.1.0\nscenes 0badf00d\nscreen 10 20\n",
         "line 4: screen: a width and a height from 64"},
        {"pawmend-session 1\nversion 0.1.0\nscenes 0badf00d\nscreen 1080 1920\nscene\nlevel -1\n",
         "line 6: level: from 0 to"},
        {start + "frame 2\n", "line 7: a frame's seconds from 0 to 1, not '2'"},
        {start + "frame nan\n", "line 7: a frame's seconds from 0 to 1, not 'nan'"},
        {start + "idle 0 0.01\n", "line 7: idle: a count of frames from 1, not '0'"},
        {start + "key V down\nidle 5 0.01\n", "line 8: idle frames cannot carry input"},
        {start + "key Nope down\nframe 0.01\n", "line 7: key: a key name, then down or up"},
        {start + "pointer press 1 2 0\nframe 0.01\n", "line 7: pointer: down, move or up"},
        {start + "pointer down inf 2 0\nframe 0.01\n", "line 7: pointer: down, move or up"},
        {start + "pointer down 1 2 -1\nframe 0.01\n", "line 7: pointer: down, move or up"},
        {start + "seed -4\nframe 0.01\n", "line 7: seed: a whole number"},
        {start + "jump\n", "line 7: unknown line 'jump'"},
        {start + "shown 2\nframe 0.01\n", "line 7: shown: 1 (the game is shown) or 0 (hidden)"},
        {start + "shown\nframe 0.01\n", "line 7: shown: 1"},
        {start + "setting adNetwork.seed\n", "line 7: setting: a key (section.name), then its value"},
        {start + "setting seed 7\n", "line 7: setting: a key (section.name)"},
        {start + "setting a.b.c 7\n", "line 7: setting: a key (section.name)"},
        {start + "setting ads.sdkState Release\n",
         "line 7: setting ads.sdkState: a number, a text in quotes or true or false"},
        {start + "setting ads.sdkState {\"a\": 1}\n", "line 7: setting ads.sdkState: a number"},
        {start + "setting ads.sdkState " + std::string(1100, '1') + "\n",
         "line 7: setting ads.sdkState: a value of at most 1024 bytes"},
        {start + "service ads maybe\n", "line 7: service: a service's name, then on or off"},
        {start + "service Ads on\n", "line 7: service: a service's name"},
        {start + "frame 0.01\nservice ads on\n", "line 8: service lines come before the first frame"},
        {start + "key V down\n", "line 7: input after the last frame"},
        {start + "frame 0.01\nend 2 0 clinic\n", "line 8: end says 2 frames, the log has 1"},
        {start + "frame 0.01\nend 1 0 clinic\nframe 0.01\n", "line 9: lines after the end"},
        {start + "idle 999999999 0.01\nidle 2 0.01\n", "line 8: more than 1000000000 frames"},
        // What a message quotes from the log is escaped: no byte of the file reaches the terminal raw.
        {start + "jump\x1b[2J\r\n", "line 7: unknown line 'jump\\x1b[2J\\r'"},
        {start + std::string("jump\0x\n", 7), "line 7: unknown line 'jump\\x00x'"},
        {start + "frame \x1b]0;x\x07\n", "line 7: a frame's seconds from 0 to 1, not '\\x1b]0;x\\x07'"},
        {"pawmend-session 1\nversion 0.1.0\nscenes \x1b[31m\n",
         "line 3: scenes: 8 hexadecimal digits, not '\\x1b[31m'"},
        {start + "frame 0.01\nend \x9b"
                 "2J 0 clinic\n",
         "line 8: end says \\x9b2J frames"},
        {start + "frame 0.01\nend 1 \x1b[5m clinic\n",
         "line 8: end: a saved level from 0 to 2147483645, not '\\x1b[5m'"},
    };
    // The reported line is the one where the fault shows: a key before an idle line is refused at
    // the idle line, 8, but a key with no frame after it at its own line, 7.
    for (const auto& c : cases) {
        const SessionLogParse read = parseSessionLog(c.text);
        EXPECT_FALSE(read.log) << c.text;
        // Position 0 means the message starts with the expected text; some cases leave off the
        // rest, such as the upper limit for a level.
        EXPECT_EQ(read.problem.find(c.problem), 0u) << read.problem << "\n-- expected: " << c.problem;
        // Only printable ASCII may appear. The byte is unsigned so that 0x9b compares as 155 and
        // not as a negative number.
        for (unsigned char byte : read.problem) EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << read.problem;
    }
}

}  // namespace

namespace {

// Settings and services share one limit. The start already holds 3 + 2 of them, so adding the full
// limit of service lines goes past it by 5.
TEST(SessionLogText, AtMostSoManySettingsAreRead) {
    std::string text = formatSessionStart(sampleLog());
    // The same service is repeated, so the test also relies on a repeat not being refused before
    // the limit is.
    for (size_t i = 0; i < kMaxSessionSettings; ++i) text += "service ads on\n";
    const SessionLogParse read = parseSessionLog(text);
    EXPECT_FALSE(read.log);
    // Searched anywhere in the message, because the line number in front of it is not what is
    // tested.
    EXPECT_NE(read.problem.find("more than 256 settings and services"), std::string::npos) << read.problem;
}

}  // namespace
