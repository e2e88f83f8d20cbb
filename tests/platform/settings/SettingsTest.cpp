// The settings reader: values of the declared kinds within their bounds, defaults for what a file
// leaves out, and one message naming the file, the key and what is wrong for anything else.
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SettingKey;
using engine::Settings;

// One key of each kind, built anew for each call. The sdkKey is limited to 12 characters and
// marked secret, which keeps its value out of messages.
engine::SettingsSchema schema() {
    engine::SettingsSchema keys;
    keys.add(SettingKey::identifier("ads.sdkKey", 12, /*secret=*/true));
    keys.add(SettingKey::number("ads.fillRate", 0.0, 1.0, 0.9));
    keys.add(SettingKey::wholeNumber("ads.seed", 0.0, 1e9, 0.0));
    keys.add(SettingKey::text("analytics.collectorUrl", 256, "none"));
    keys.add(SettingKey::flag("ads.showDebugger", false));
    return keys;
}

TEST(SettingsReader, ValuesWithinTheirBoundsAndDefaultsForTheRest) {
    std::string problem;
    const std::optional<Settings> settings =
        Settings::parse(R"({"ads": {"sdkKey": "K3y-x_1", "seed": 42, "showDebugger": true}, "analytics": {}})",
                        "settings.json", schema(), &problem);
    ASSERT_TRUE(settings) << problem;
    EXPECT_EQ(settings->text("ads.sdkKey"), "K3y-x_1");
    EXPECT_EQ(settings->wholeNumber("ads.seed"), 42);
    EXPECT_TRUE(settings->flag("ads.showDebugger"));
    EXPECT_EQ(settings->number("ads.fillRate"), 0.9) << "left out: its default";
    // given tells a value from the file apart from a default, which reading the value alone
    // cannot: fillRate reads 0.9 either way.
    EXPECT_FALSE(settings->given("ads.fillRate"));
    EXPECT_TRUE(settings->given("ads.seed"));
    // An empty section is accepted, and its keys take their defaults.
    EXPECT_EQ(settings->text("analytics.collectorUrl"), "none");
    // A key that was never declared reads as an empty text instead of failing.
    EXPECT_EQ(settings->text("ads.nothing"), "");

    // Settings made from the schema alone, with no file, hold the defaults.
    const Settings defaults(schema());
    EXPECT_EQ(defaults.number("ads.fillRate"), 0.9);
    EXPECT_FALSE(defaults.flag("ads.showDebugger"));
}

TEST(SettingsReader, AnythingElseIsRefusedNamingTheKey) {
    // Each problem is a part of the expected message, so some rows leave out the file name. The
    // row with nested objects asks only for the file name. In the secret rows, "s3cret/value" has
    // exactly the 12 characters allowed and is refused for its slash, while the other is refused
    // with 18.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"{", "settings.json: line 1, column 2 (a key of /): syntax error"},
        {"[1]", "settings.json: expected an object of sections, got an array"},
        {R"({"adz": {}})", "settings.json: unknown section \"adz\""},
        {R"({"ads": 3})", "settings.json: section \"ads\": expected an object of keys, got 3"},
        {R"({"ads": {"fillrate": 1}})", "settings.json: unknown key \"ads.fillrate\""},
        {R"({"ads": {"fillRate": 2}})", "settings.json: key \"ads.fillRate\": expected a number from 0 to 1, got 2"},
        {R"({"ads": {"fillRate": "0.5"}})",
         "key \"ads.fillRate\": expected a number from 0 to 1, got a text of 3 characters"},
        {R"({"ads": {"seed": 2.5}})", "key \"ads.seed\": expected a whole number from 0 to 1e+09, got 2.5"},
        {R"({"ads": {"showDebugger": 1}})", "key \"ads.showDebugger\": expected true or false, got 1"},
        {R"({"analytics": {"collectorUrl": "http://a\nb"}})", "key \"analytics.collectorUrl\": expected a text"},
        {R"({"ads": {"seed": 1, "seed": 2}})", "settings.json: duplicate key \"seed\""},
        {R"({"ads": {"sdkKey": {"a": {"b": {"c": {"d": {"e": {"f": {"g": 1}}}}}}}}})", "settings.json: "},
        // A secret's value never appears in a message, whatever is wrong with it.
        {R"({"ads": {"sdkKey": "s3cret/value"}})",
         "key \"ads.sdkKey\": expected a text of at most 12 characters (letters, digits, '-' and '_'), got a text of "
         "12 characters"},
        {R"({"ads": {"sdkKey": "s3cretvaluetoolong"}})", "got a text of 18 characters"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(Settings::parse(c.text, "settings.json", schema(), &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem << "\n-- expected: " << c.problem;
        // Checked for each row, though only the last two contain the secret.
        EXPECT_EQ(problem.find("s3cret"), std::string::npos) << problem;
    }
    std::string problem;
    // 70000 bytes is over the limit of 65536, and the size is reported instead of a syntax error
    // for the blank text.
    EXPECT_FALSE(Settings::parse(std::string(70000, ' '), "big.json", schema(), &problem));
    EXPECT_EQ(problem, "big.json: larger than 64 KiB");
    EXPECT_FALSE(Settings::readFile("/nonexistent/settings.json", schema(), &problem));
    // Position 0 means the message begins with the path. It also shows that the text left in
    // problem by the call before was replaced and not added to.
    EXPECT_EQ(problem.find("/nonexistent/settings.json: "), 0u) << problem;
}

// A message about a settings file says where (line, column, key) and what is wrong, and never
// quotes the file's text: a file cut off inside a secret, or with a raw control character in one,
// names the key and not the value.
TEST(SettingsReader, AMessageNeverQuotesTheFilesText) {
    // Columns count from 1 and point at the byte where reading failed. In the first row the
    // opening quote is column 20 and the six characters of the value are 21 to 26, so the end of
    // the text is column 27; in the second row the raw tab stands there. 1e999 is too large for a
    // double, which is reported as an overflow without the digits.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"{\"ads\": {\"sdkKey\": \"SeKr3t", "settings.json: line 1, column 27 (/ads/sdkKey): syntax error"},
        {"{\"ads\": {\"sdkKey\": \"SeKr3t\tz\"}}", "settings.json: line 1, column 27 (/ads/sdkKey): syntax error"},
        {"{\"ads\": {\n  \"seed\": 1,\n  \"sdkKey\": \"SeKr3t\x01\"}}", "line 3, column 20 (/ads/sdkKey)"},
        {"{\"analytics\": {\"collectorUrl\": \"http://u:SeKr3t@h",
         "line 1, column 50 (/analytics/collectorUrl): syntax error"},
        {"{\"analytics\": {\"collectorUrl\": \"http://u:SeKr3t@h/\" \"x\"}}",
         "(a key of /analytics): syntax error while parsing object"},
        {R"({"ads": {"sdkKey": SeKr3t}})", "line 1, column 20 (/ads/sdkKey): syntax error"},
        {R"({"ads": {"seed": 1e999SeKr3t}})", "(/ads/seed): number overflow"},
        {R"({"ads": {"seed": 1e999}})", "(/ads/seed): number overflow"},
        {R"({"analytics": {"collectorUrl": 5}})", "expected a text of at most 256 characters, got 5"},
        {R"({"ads": {"seed": "SeKr3t"}})", "got a text of 6 characters"},
        {R"({"ads": {"seed": ["SeKr3t"]}})", "got an array"},
        {R"({"SeKr3t": {}})", "unknown section \"SeKr3t\""},  // names are not secrets, values are
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(Settings::parse(c.text, "settings.json", schema(), &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem << "\n-- expected: " << c.problem;
        // Leaves out the last row, where the word is a section name and is meant to appear in the
        // message.
        if (c.text.find("{\"SeKr3t") == std::string::npos) {
            EXPECT_EQ(problem.find("SeKr3t"), std::string::npos) << problem;
        }
    }
}

// Keys and sections from the file are shown escaped, so no byte of the file reaches the terminal
// raw; a NUL byte, which would end the reading there, refuses the file.
TEST(SettingsReader, NamesFromTheFileAreEscapedAndANulByteIsRefused) {
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {R"({"ads": {"fill\nRate": 1}})", "unknown key \"ads.fill\\nRate\""},
        {R"({"ads": {"\u001b[2J\u001b]0;x\u0007": 1}})", "unknown key \"ads.\\x1b[2J\\x1b]0;x\\x07\""},
        {R"({"a\u0000ds": {}})", "unknown section \"a\\x00ds\""},
        {R"({"ads": {"seed": 1, "seed\r": 2}})", "unknown key \"ads.seed\\r\""},
        {R"({"ads": {"x": 1, "x": 2}})", "duplicate key \"x\" in /ads"},
        {R"({"ads": {"\u202ex": 1, "\u202ex": 2}})", "duplicate key \"\\u{202e}x\" in /ads"},
        {std::string("{\"ads\": {}}\0{\"adz\": 1}", 23), "settings.json: line 1, column 12: a NUL byte"},
        {std::string("{\"ads\":\n {\"seed\": 1\0}}", 22), "settings.json: line 2, column 12: a NUL byte"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(Settings::parse(c.text, "settings.json", schema(), &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem << "\n-- expected: " << c.problem;
        // Printable ASCII only. The byte is unsigned so that values from 0x80 up compare as large
        // numbers and not as negative ones.
        for (unsigned char byte : problem) EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << problem;
    }
}

TEST(SettingsSchemaKeys, NamesAreSectionDotKeyAndDeclaredOnce) {
    engine::SettingsSchema keys;
    EXPECT_TRUE(keys.add(SettingKey::text("ads.sdkKey")));
    // The name alone decides: a flag is refused where a text of the same name exists.
    EXPECT_FALSE(keys.add(SettingKey::flag("ads.sdkKey", true))) << "declared twice";
    // In turn: no dot, an empty section, an empty key, two dots, a space, and a letter outside
    // ASCII.
    for (const char* bad : {"sdkKey", ".key", "ads.", "ads.sdk.key", "ads.sdk key", "ä.key"})
        EXPECT_FALSE(keys.add(SettingKey::text(bad))) << bad;
    EXPECT_TRUE(keys.hasSection("ads"));
    // Section names are compared whole, so the beginning of a declared one does not count.
    EXPECT_FALSE(keys.hasSection("ad"));
}

}  // namespace
