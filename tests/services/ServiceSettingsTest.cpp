/*
 * Checks how service keys are judged by form, how a badly formed key is handled at start, and that
 * a full run leaks no key. The first test calls the form checks directly, with no app. The other
 * two go through the fixture: settings text is parsed and set first, then AdsManager_A and
 * EventVariables are put on a new object, then frames run so that they act on it. The results are
 * read from the app's log and from the in-memory event sink, both of which keep growing until a
 * test clears them.
 */
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "services/AdsManager_A.h"
#include "services/EventVariables.h"
#include "services/ServicesFixture.h"

namespace {

using pawmend::testing::kTestBannerUnit;
using pawmend::testing::kTestDeveloperKey;
using pawmend::testing::kTestInterstitialUnit;
using pawmend::testing::kTestRewardedUnit;
using pawmend::testing::kTestSdkKey;

TEST(ServiceKeyForms, EachKeyIsCheckedForItsForm) {
    // The valid key has 86 characters. The dot and space cases swap its first character and keep
    // that length, so they can fail only on the character, not on the count.
    const std::string key86(kTestSdkKey);
    struct Case {
        const char* what;
        bool (*check)(std::string_view);
        std::string value;
        bool ok;
    };
    const Case cases[] = {
        {"sdk key", ServiceSettings::isSdkKey, key86, true},
        {"sdk key one short", ServiceSettings::isSdkKey, key86.substr(1), false},
        {"sdk key one long", ServiceSettings::isSdkKey, key86 + "a", false},
        {"sdk key with a dot", ServiceSettings::isSdkKey, "." + key86.substr(1), false},
        {"sdk key with a space", ServiceSettings::isSdkKey, " " + key86.substr(1), false},
        {"sdk key empty", ServiceSettings::isSdkKey, "", false},
        {"unit", ServiceSettings::isAdUnitId, "0123456789abcdef", true},
        {"unit upper case", ServiceSettings::isAdUnitId, "0123456789ABCDEF", false},
        {"unit not hex", ServiceSettings::isAdUnitId, "0123456789abcdeg", false},
        {"unit 15 digits", ServiceSettings::isAdUnitId, "0123456789abcde", false},
        {"unit 17 digits", ServiceSettings::isAdUnitId, "0123456789abcdef0", false},
        {"developer key", ServiceSettings::isDeveloperKey, "0123456789", true},
        {"developer key 9 digits", ServiceSettings::isDeveloperKey, "012345678", false},
        {"developer key 11 digits", ServiceSettings::isDeveloperKey, "01234567890", false},
        {"developer key hex", ServiceSettings::isDeveloperKey, "012345678a", false},
        {"developer key signed", ServiceSettings::isDeveloperKey, "-123456789", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(c.value), c.ok) << c.what;
}

class ServiceSettingsTest : public pawmend::testing::ServicesTest {};

// A value not of its form turns its service off, in one line that names the key and never shows
// the value.
TEST_F(ServiceSettingsTest, ABadValueTurnsItsServiceOffWithOneLineNamingTheKey) {
    struct Case {
        std::string key;  // in section.name form
        std::string value;
        bool adsOn;
        bool attributionOn;
    };
    const Case cases[] = {
        {"ads.sdkKey", "not-a-key-XYZZY", false, true},    {"ads.interstitialUnit", "0123456789ABCDEF", false, true},
        {"ads.rewardedUnit", "XYZZY", false, true},        {"ads.bannerUnit", "", false, true},
        {"attribution.devKey", "98765X3210", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // All cases run in one test body, so static fields, log lines and recorded events from the
        // case before would otherwise spill into this one.
        app.classes().resetClassFields();
        logs.clear();
        clearEvents();
        nlohmann::json settings = nlohmann::json::parse(pawmend::testing::validServiceSettings());
        // For "ads.sdkKey" the dot is at 3, which gives section "ads" and name "sdkKey". One value
        // of a valid document is replaced, so the other keys keep their form.
        const size_t dot = c.key.find('.');
        settings[c.key.substr(0, dot)][c.key.substr(dot + 1)] = c.value;
        useSettings(settings.dump());
        // The key in the name gives every case an object name of its own.
        engine::SceneObject& holder = app.createObject("Services" + c.key);
        AdsManager_A& ads = *holder.addComponent<AdsManager_A>();
        holder.addComponent<EventVariables>();
        frames(2);
        EXPECT_EQ(ads.adsOn(), c.adsOn);
        // The fourth recorded call tells whether attribution started, even when ads are off. The
        // size test comes first because a run with fewer than four events has no index 3.
        EXPECT_EQ(calls().size() > 3 && calls()[3] == "attribution setDeveloperKey", c.attributionOn);
        EXPECT_EQ(logs.count(engine::LogLevel::Warning, "\"" + c.key + "\""), 1u);
        // With the count above, this proves that the only warning is the one naming the key.
        EXPECT_EQ(logs.count(engine::LogLevel::Warning), 1u);
        // Every string contains the empty string, so the search would fail for an empty value
        // whatever was logged.
        if (!c.value.empty()) {
            EXPECT_FALSE(logs.contains(c.value));
        }
        holder.destroy();
        frames(1);
    }
}

// With every service on, a run logs and records none of the keys.
TEST_F(ServiceSettingsTest, NoKeyAppearsInTheLogOrTheEvents) {
    // The extra text lands inside the "ads" object right after the last unit, so it has to begin
    // with a comma.
    useSettings(pawmend::testing::validServiceSettings(", \"sdkState\": \"Test\""));
    engine::SceneObject& holder = app.createObject("Services");
    AdsManager_A& ads = *holder.addComponent<AdsManager_A>();
    EventVariables& sender = *holder.addComponent<EventVariables>();
    runFor(3.0);
    ads.ShowIntersitial();
    ads.ShowRewarded("coins");
    sender.LevelComplete();
    EventVariables::RWComplete(25);
    runFor(3.0);
    // With ads off the keys would have had little chance to appear, and the search below would
    // prove little.
    ASSERT_TRUE(ads.adsOn());
    std::string everything;
    for (const auto& entry : logs.entries) everything += entry.message + "\n";
    // The raw lines are searched, not chosen JSON fields, so a key in any field is found. The cast
    // to a reference throws if the recorder has another kind of sink.
    for (const std::string& line : dynamic_cast<engine::MemoryEventSink&>(clients().recorder().sink()).lines)
        everything += line;
    ASSERT_FALSE(everything.empty());
    for (const char* secret :
         {kTestSdkKey, kTestInterstitialUnit, kTestRewardedUnit, kTestBannerUnit, kTestDeveloperKey})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
}

}  // namespace
