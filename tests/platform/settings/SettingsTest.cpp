// The settings reader: values of the declared kinds within their bounds, defaults for what a file
// leaves out, and one message naming the file, the key and what is wrong for anything else.
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SettingKey;
using engine::Settings;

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
    EXPECT_FALSE(settings->given("ads.fillRate"));
    EXPECT_TRUE(settings->given("ads.seed"));
    EXPECT_EQ(settings->text("analytics.collectorUrl"), "none");
    EXPECT_EQ(settings->text("ads.nothing"), "");

    const Settings defaults(schema());
    EXPECT_EQ(defaults.number("ads.fillRate"), 0.9);
    EXPECT_FALSE(defaults.flag("ads.showDebugger"));
}

TEST(SettingsReader, AnythingElseIsRefusedNamingTheKey) {
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"{", "settings.json: line 1, column 2: syntax error"},
        {"[1]", "settings.json: expected an object of sections, got an array"},
        {R"({"adz": {}})", "settings.json: unknown section \"adz\""},
        {R"({"ads": 3})", "settings.json: section \"ads\": expected an object of keys, got 3"},
        {R"({"ads": {"fillrate": 1}})", "settings.json: unknown key \"ads.fillrate\""},
        {R"({"ads": {"fillRate": 2}})", "settings.json: key \"ads.fillRate\": expected a number from 0 to 1, got 2"},
        {R"({"ads": {"fillRate": "0.5"}})", "key \"ads.fillRate\": expected a number from 0 to 1, got \"0.5\""},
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
        EXPECT_EQ(problem.find("s3cret"), std::string::npos) << problem;
    }
    std::string problem;
    EXPECT_FALSE(Settings::parse(std::string(70000, ' '), "big.json", schema(), &problem));
    EXPECT_EQ(problem, "big.json: larger than 64 KiB");
    EXPECT_FALSE(Settings::readFile("/nonexistent/settings.json", schema(), &problem));
    EXPECT_EQ(problem.find("/nonexistent/settings.json: "), 0u) << problem;
}

TEST(SettingsSchemaKeys, NamesAreSectionDotKeyAndDeclaredOnce) {
    engine::SettingsSchema keys;
    EXPECT_TRUE(keys.add(SettingKey::text("ads.sdkKey")));
    EXPECT_FALSE(keys.add(SettingKey::flag("ads.sdkKey", true))) << "declared twice";
    for (const char* bad : {"sdkKey", ".key", "ads.", "ads.sdk.key", "ads.sdk key", "ä.key"})
        EXPECT_FALSE(keys.add(SettingKey::text(bad))) << bad;
    EXPECT_TRUE(keys.hasSection("ads"));
    EXPECT_FALSE(keys.hasSection("ad"));
}

}  // namespace
