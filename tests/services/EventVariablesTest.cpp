/*
 * Checks the events that EventVariables sends to the app event, analytics and attribution clients.
 * Adding the component and running a frame starts the clients, and a first pair of level events
 * follows 1 s of game time later. The clients write their calls into one log, which the tests read
 * back as JSON, clearing it first so that just the step under test is seen. The level in most
 * events comes from the stored LevelCount, while the clients outlive a sender unless a test
 * replaces them.
 */
#include "platform/time/Time.h"
#include "services/EventVariables.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/system/AppVersion.h"
#include "services/ServicesFixture.h"
#include "shell/PrefManager.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

class EventVariablesTest : public pawmend::testing::ServicesTest {
protected:
    EventVariables& startSender() {
        EventVariables& sender = *app.createObject("Analytics").addComponent<EventVariables>();
        frames(1);  // before its first frame: the clients start
        return sender;
    }
    // The events of `client` whose call is `call`.
    std::vector<json> eventsOf(const std::string& client, const std::string& call) {
        // Matches keep the order in which they were logged, so a test can compare them by
        // position.
        std::vector<json> found;
        for (const json& e : events()) {
            if (e["client"] == client && e["call"] == call) found.push_back(e);
        }
        return found;
    }
};

TEST_F(EventVariablesTest, StartsTheThreeClientsThenReportsTheStartOneSecondLaterInOrder) {
    useSettings(pawmend::testing::validServiceSettings());
    startSender();
    // The clients start in a fixed order, and the app event client is asked whether it is
    // initialised before init is called. Activation is not in this list because it waits for the
    // init callback, which comes a frame later.
    EXPECT_EQ(calls(), (Strings{"analytics initialize", "appevents isInitialized", "appevents init",
                                "attribution setDeveloperKey", "attribution init"}));
    clearEvents();
    // Just short of the 1 s wait, so the callback's calls are all that is logged; the 0.1 s below
    // takes it past the mark.
    runFor(0.95);
    EXPECT_EQ(calls(), (Strings{"appevents isInitialized", "appevents activateApp"})) << "the init-complete callback";
    clearEvents();
    runFor(0.1);
    const std::vector<json> e = events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["call"], "progression");
    EXPECT_EQ(e[0]["status"], "start");
    EXPECT_EQ(e[0]["part1"], std::string(engine::appVersion()));
    // No level has been saved, so the start is reported as level 0, with the app version as its
    // first part.
    EXPECT_EQ(e[0]["part2"], "0");
    EXPECT_EQ(e[0]["score"], 0);
    EXPECT_EQ(e[1]["client"], "appevents");
    EXPECT_EQ(e[1]["name"], "LevelStart");
    EXPECT_EQ(e[2]["client"], "analytics");
    EXPECT_EQ(e[2]["part1"], "LevelStart");
    EXPECT_EQ(e[3]["call"], "customDimension01");
    EXPECT_EQ(e[3]["dimension"], "TestDimension");
}

TEST_F(EventVariablesTest, TheInitCallbackActivatesTheAppOrLogsThatItFailed) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "init fails" : "init succeeds");
        // An initialised client outlives its sender, so it is dropped here; otherwise the second
        // round would find it ready and never run init with the new settings.
        clients().setAppEvents(nullptr);
        logs.clear();
        useSettings(std::string(R"({"appEvents": {"initFails": )") + (fails ? "true" : "false") + "}}");
        EventVariables& sender = startSender();
        // Removes the start-up calls, so that the list holds just what the init callback does.
        clearEvents();
        frames(1);  // the init completes at the next frame's step 1
        // The callback asks the client whether it is initialised in both cases, and activates the
        // app just when the answer is yes.
        const Strings expected =
            fails ? Strings{"appevents isInitialized"} : Strings{"appevents isInitialized", "appevents activateApp"};
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(eventsOf("appevents", "activateApp").size(), fails ? 0u : 1u);
        EXPECT_EQ(logs.count(engine::LogLevel::Info, "failed to initialise"), fails ? 1u : 0u);
        sender.object().destroy();
        frames(1);
    }
}

TEST_F(EventVariablesTest, ALaterSceneStartActivatesTheAlreadyInitialisedClient) {
    EventVariables& first = startSender();
    // The init callback comes in this frame, so the client is initialised before its first sender
    // goes.
    frames(1);
    first.object().destroy();
    frames(1);
    clearEvents();
    startSender();
    EXPECT_EQ(eventsOf("appevents", "init").size(), 0u);
    EXPECT_EQ(eventsOf("appevents", "activateApp").size(), 1u);
    EXPECT_EQ(eventsOf("analytics", "initialize").size(), 1u) << "the other clients are initialised again";
}

// Each operation: one app event (value to sum 1), then one game-analytics event, as the table
// says, with "LevelCount" holding 4.
TEST_F(EventVariablesTest, EachOperationSendsItsEventPair) {
    // One operation and the pair of events it must send. Both JSON objects hold just the fields to
    // compare; the app event is also checked for its number of fields, the analytics event is not.
    struct Case {
        std::string operation;
        int argument;
        json appEvent;   // name and parameters
        json analytics;  // call and payload
    };
    // An argument goes to a different place in each operation: RWComplete puts its 3 in
    // fb_description and still reports an amount of 0, IntersititalTimer reports its 7 in place of
    // the level, and RWStart drops its 5. Of the three level operations, LevelStart is the one
    // without fb_description.
    const Case cases[] = {
        {"LevelStart",
         0,
         {{"name", "LevelStart"}, {"fb_level", 4}},
         {{"call", "progression"}, {"status", "start"}, {"part1", "LevelStart"}, {"part2", "4"}, {"score", 1500}}},
        {"LevelComplete",
         0,
         {{"name", "LevelComplete"}, {"fb_level", 4}, {"fb_description", "Test"}},
         {{"call", "progression"},
          {"status", "complete"},
          {"part1", "LevelComplete"},
          {"part2", "4"},
          {"score", 1500}}},
        {"LevelFail",
         0,
         {{"name", "LevelFail"}, {"fb_level", 4}, {"fb_description", "Test"}},
         {{"call", "progression"}, {"status", "fail"}, {"part1", "LevelFail"}, {"part2", "4"}, {"score", 1500}}},
        {"RWStart",
         5,
         {{"name", "RWStart"}, {"fb_level", 4}, {"fb_description", "Test"}},
         {{"call", "resource"},
          {"flow", "source"},
          {"currency", "RWStart"},
          {"amount", 0},
          {"itemType", "4"},
          {"itemId", "Test"}}},
        {"RWComplete",
         3,
         {{"name", "RWComplete"}, {"fb_level", 4}, {"fb_description", 3}},
         {{"call", "resource"},
          {"flow", "source"},
          {"currency", "RWComplete"},
          {"amount", 0},
          {"itemType", "4"},
          {"itemId", "Test"}}},
        {"IntersititalTimer",
         7,
         {{"name", "IntersititalTimer"}, {"fb_level", 7}},
         {{"call", "resource"},
          {"flow", "source"},
          {"currency", "IntersititalTimer"},
          {"amount", 0},
          {"itemType", "7"},
          {"itemId", "Test"}}},
    };
    EventVariables& sender = startSender();
    // Written straight to the store, so the events must read the level there when they are sent.
    app.store().setInt(EventVariables::kLevelCount, 4);
    const engine::ClassDescriptor& info = sender.classInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        clearEvents();
        // Operations are looked up by name and invoked through the class description, so this also
        // fails when one is not registered under its name.
        const engine::OperationDescriptor* operation = info.findOperation(c.operation);
        ASSERT_NE(operation, nullptr);
        engine::OperationArgument argument;
        // An operation without an Int parameter gets the empty argument, so the 0 in its row is
        // never passed.
        if (operation->parameter == engine::ParameterKind::Int) argument = c.argument;
        ASSERT_TRUE(operation->invoke(sender, argument));
        const std::vector<json> e = events();
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0]["client"], "appevents");
        EXPECT_EQ(e[0]["call"], "logAppEvent");
        EXPECT_EQ(e[0]["valueToSum"], 1);
        // LevelStart lists two fields and so must have 9 in all; LevelComplete lists three and
        // must have 10. An extra parameter breaks the size check even when the listed values
        // match.
        for (const auto& [key, value] : c.appEvent.items()) EXPECT_EQ(e[0][key], value) << key;
        // id, install, seq, time, client, call, valueToSum, and the name and parameters
        EXPECT_EQ(e[0].size(), 7u + c.appEvent.size()) << "no other parameter: " << e[0].dump();
        EXPECT_EQ(e[1]["client"], "analytics");
        for (const auto& [key, value] : c.analytics.items()) EXPECT_EQ(e[1][key], value) << key;
    }
}

TEST_F(EventVariablesTest, RWStartIgnoresItsArgument) {
    startSender();
    clearEvents();
    EventVariables::RWStart(5);
    std::vector<json> five = events();
    clearEvents();
    EventVariables::RWStart(0);
    std::vector<json> zero = events();
    ASSERT_EQ(five.size(), zero.size());
    for (size_t i = 0; i < five.size(); ++i) {
        // The id and sequence number differ for each event sent, so they are removed before the
        // rest is compared.
        for (const char* field : {"id", "seq"}) {
            five[i].erase(field);
            zero[i].erase(field);
        }
        EXPECT_EQ(five[i], zero[i]);
    }
}

TEST_F(EventVariablesTest, WithoutLevelCountEveryEventReportsLevelZero) {
    EventVariables& sender = startSender();
    clearEvents();
    sender.LevelComplete();
    const std::vector<json> e = events();
    // The app event carries the level as a number and the analytics event carries it as text,
    // hence 0 here and "0" below.
    EXPECT_EQ(e[0]["fb_level"], 0);
    EXPECT_EQ(e[1]["part2"], "0");
}

// "LevelCount" is written with the saved level, so the events report the level played.
TEST_F(EventVariablesTest, EventsReportTheSavedLevel) {
    PrefManager::SetCurrentLevel(4);
    EventVariables& sender = startSender();
    clearEvents();
    sender.LevelStart();
    const std::vector<json> e = events();
    EXPECT_EQ(e[0]["fb_level"], 4);
    EXPECT_EQ(e[1]["part2"], "4");
}

TEST_F(EventVariablesTest, HidingTheGameFreezesGameTimeUntilItIsShownAgain) {
    startSender();
    clearEvents();
    clients().gameShownChanged(false);
    // The change of game time is checked after a frame has run, for hiding as well as for showing
    // again.
    frames(1);
    EXPECT_EQ(app.time().timeScale(), 0.0);
    // Far longer than the 1 s wait before the first level events, so none being sent shows that
    // the wait uses game time.
    runFor(5.0);
    EXPECT_TRUE(eventsOf("appevents", "logAppEvent").empty()) << "the 1 s wait stands still";
    clients().gameShownChanged(true);
    frames(1);
    EXPECT_EQ(app.time().timeScale(), 1.0);
    // Once game time runs again the wait goes on and ends within this time, giving the one
    // LevelStart app event.
    runFor(1.05);
    EXPECT_EQ(eventsOf("appevents", "logAppEvent").size(), 1u);
    const std::vector<json> hides = eventsOf("appevents", "hideGame");
    ASSERT_EQ(hides.size(), 2u);
    EXPECT_EQ(hides[0]["shown"], false);
    EXPECT_EQ(hides[1]["shown"], true);
}

TEST_F(EventVariablesTest, RemoteValueGATakesTheRemoteValueOnlyWhenReady) {
    for (const std::string remote : {"", "42"}) {
        SCOPED_TRACE(remote);
        // Each round needs a client made from its own settings, so the previous one is dropped
        // before they are written.
        clients().setAnalytics(nullptr);
        useSettings(R"({"analytics": {"remoteValue": ")" + remote + "\"}}");
        EventVariables& sender = startSender();
        sender.RemoteValueGA();
        EXPECT_EQ(sender.remoteValue(), remote);
        sender.object().destroy();
        frames(1);
    }
}

TEST_F(EventVariablesTest, EventsCarryAnIdASequenceAndTheTime) {
    startSender();
    const std::vector<json> e = events();
    ASSERT_FALSE(e.empty());
    for (size_t i = 0; i < e.size(); ++i) {
        // Numbering starts at 1 and runs on across all clients without a gap, so the event at
        // index 0 has sequence 1 and an id ending in -1.
        EXPECT_EQ(e[i]["seq"], i + 1);
        // The id joins the install id and the sequence number, which keeps the events of one
        // install apart.
        EXPECT_EQ(e[i]["id"], "00000000000000aa-" + std::to_string(i + 1));
        EXPECT_EQ(e[i]["install"], "00000000000000aa");
        EXPECT_EQ(e[i]["time"], 1000);
    }
}

}  // namespace
