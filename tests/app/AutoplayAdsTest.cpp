// The built-in player with the services on: ads are shown and closed on screen as a person would,
// each level reports its start, and no key from the settings shows anywhere.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Program.h"
#include "platform/store/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

TEST(AutoplayWithAds, ShowsAndClosesAdsReportsEachLevelAndShowsNoKey) {
    pawmend::testing::TemporaryDirectory folder;
    const std::string settings = (fs::path(PAWMEND_SOURCE_DIR) / "config" / "settings.example.json").string();
    const std::string data = (folder.path() / "data").string();
    const std::string shots = (folder.path() / "shots").string();
    std::vector<std::string_view> args{"--autoplay", "3",  "--settings",       settings,
                                       "--data-dir", data, "--screenshot-dir", shots};
    std::ostringstream out, err;
    ASSERT_EQ(runProgram(args, out, err), 0) << out.str() << err.str();

    // "N ads shown and N closed, M events recorded" in the summary.
    const std::string text = out.str();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(
        text, found,
        std::regex("autoplay: 3 of 3 levels completed.*, (\\d+) ads shown and (\\d+) closed, (\\d+) events recorded")))
        << text;
    EXPECT_GE(std::stoi(found[1]), 2) << "an interstitial and a rewarded ad";
    EXPECT_EQ(found[1], found[2]);
    EXPECT_NE(text.find("ad from "), std::string::npos) << "the ads are a stage the player met:\n" << text;
    bool adPicture = false;
    for (const auto& entry : fs::directory_iterator(shots))
        adPicture |= entry.path().filename().string().ends_with("-ad.png");
    EXPECT_TRUE(adPicture);

    // A LevelStart pair per level, reporting the level played.
    std::ifstream events(fs::path(data) / "events.jsonl");
    std::string all, line;
    std::vector<int> appLevels, analyticsLevels;
    int recorded = 0;
    int displayed = 0;
    std::set<std::string> sessions;
    while (std::getline(events, line)) {
        all += line + "\n";
        ++recorded;
        const nlohmann::json e = nlohmann::json::parse(line);
        sessions.insert(e.at("session").get<std::string>());
        if (e["client"] == "ads" && e["call"] == "displayed") ++displayed;
        if (e["call"] == "logAppEvent" && e["name"] == "LevelStart") appLevels.push_back(e["fb_level"]);
        if (e["call"] == "progression" && e["part1"] == "LevelStart")
            analyticsLevels.push_back(std::stoi(e["part2"].get<std::string>()));
    }
    EXPECT_EQ(appLevels, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(analyticsLevels, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(recorded, std::stoi(found[3]));
    EXPECT_EQ(displayed, std::stoi(found[1])) << "each ad shown is recorded";
    EXPECT_EQ(sessions.size(), 1u) << "one run, one session";

    // No key or identifier of the settings file in the output or the events.
    std::ifstream file(settings);
    const nlohmann::json values = nlohmann::json::parse(file);
    const std::string everything = text + err.str() + all;
    for (const auto& [section, key] : {std::pair{"ads", "sdkKey"},
                                       {"ads", "interstitialUnit"},
                                       {"ads", "rewardedUnit"},
                                       {"ads", "bannerUnit"},
                                       {"attribution", "devKey"}}) {
        const std::string secret = values[section][key];
        EXPECT_EQ(everything.find(secret), std::string::npos) << section << "." << key;
    }
}

}  // namespace
