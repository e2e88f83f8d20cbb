/*
 * Checks the JSON text built for one event and the lines a recorder writes around it. Values are
 * chained onto an event line, its fields are parsed back with nlohmann::json, and the result is
 * compared with what went in. The recorder tests use a memory sink and a fixed clock, so whole
 * lines can be compared byte for byte.
 */
#include "platform/services/EventLine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/EventFile.h"
#include "platform/services/EventRecorder.h"

namespace {

TEST(EventLine, EveryTextReadsBackAsWrittenWithinItsBound) {
    const std::string cases[] = {
        "plain",        "quote \" and backslash \\", "new\nline\ttab\r", std::string("nul\0byte", 8),
        "\x01\x1f\x7f", "caf\xc3\xa9 \xe2\x9c\x93"};
    for (const std::string& text : cases) {
        // fields() starts with a comma, since the recorder appends it after its own fields.
        // substr(1) drops that comma, so ,"k":"plain" becomes the object {"k":"plain"}.
        const std::string json = "{" + engine::EventLine().text("k", text).fields().substr(1) + "}";
        const nlohmann::json parsed = nlohmann::json::parse(json);
        EXPECT_EQ(parsed["k"].get<std::string>(), text) << json;
    }
    // A long text is cut at the bound, never inside a UTF-8 sequence.
    std::string longText(engine::EventLine::kMaxTextBytes - 1, 'a');
    // Each of these two characters takes two bytes, so the text is three bytes over the bound. A
    // cut exactly at the bound would keep only the first byte of the first one, so the whole
    // character has to go.
    longText += "\xc3\xa9\xc3\xa9";
    const nlohmann::json parsed =
        nlohmann::json::parse("{" + engine::EventLine().text("k", longText).fields().substr(1) + "}");
    EXPECT_EQ(parsed["k"].get<std::string>(), std::string(engine::EventLine::kMaxTextBytes - 1, 'a'));
}

TEST(EventLine, NumbersAndFlagsAreJson) {
    const std::string fields =
        engine::EventLine().whole("w", -42).number("n", 0.5).number("inf", 1.0 / 0.0).flag("f", true).fields();
    const nlohmann::json parsed = nlohmann::json::parse("{" + fields.substr(1) + "}");
    EXPECT_EQ(parsed["w"], -42);
    EXPECT_EQ(parsed["n"], 0.5);
    EXPECT_TRUE(parsed["inf"].is_null());
    EXPECT_EQ(parsed["f"], true);
}

TEST(EventRecorder, NumbersEventsFromTheInstallsLastOne) {
    auto sink = std::make_unique<engine::MemoryEventSink>();
    // The recorder takes ownership of the sink below, so the reference is taken first and is good
    // only while the recorder lives.
    engine::MemoryEventSink& lines = *sink;
    // 41 is the last number already used, so the first event here gets 42, in both its id and its
    // seq.
    engine::EventRecorder recorder("0123456789abcdef", 41, std::move(sink), [] { return int64_t{77}; });
    recorder.record("analytics", "progression", engine::EventLine().whole("score", 3));
    recorder.record("appevents", "init");
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_EQ(lines.lines[0],
              "{\"id\":\"0123456789abcdef-42\",\"install\":\"0123456789abcdef\",\"seq\":42,\"time\":77,"
              "\"client\":\"analytics\",\"call\":\"progression\",\"score\":3}\n");
    EXPECT_EQ(nlohmann::json::parse(lines.lines[1])["seq"], 43);
    // This counts the events of this recorder, not the install's running number, which is at 43 by
    // now.
    EXPECT_EQ(recorder.recorded(), 2u);

    // With a session: beside the install, the same on every line.
    auto more = std::make_unique<engine::MemoryEventSink>();
    engine::MemoryEventSink& sessionLines = *more;
    engine::EventRecorder run(
        "0123456789abcdef", 0, std::move(more), [] { return int64_t{5}; }, "00000000000000ff");
    run.record("appevents", "init");
    EXPECT_EQ(sessionLines.lines[0],
              "{\"id\":\"0123456789abcdef-1\",\"install\":\"0123456789abcdef\",\"session\":"
              "\"00000000000000ff\",\"seq\":1,\"time\":5,\"client\":\"appevents\",\"call\":\"init\"}\n");
    const std::string id = engine::EventRecorder::randomHexId();
    EXPECT_TRUE(engine::isInstallId(id)) << id;
    EXPECT_NE(id, engine::EventRecorder::randomHexId());
}

}  // namespace
