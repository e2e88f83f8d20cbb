/*
 * Turns game-analytics calls into named event lines for the shared recorder, and answers
 * remote-configuration queries from one value given at construction. That value becomes available
 * only after `initialise`, and the queries are recorded along with their answers.
 */
#include "platform/services/LocalGameAnalytics.h"

#include "platform/services/EventRecorder.h"

namespace engine {

std::string_view progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the three enumerators, which a cast can produce.
    return "start";
}

std::string_view resourceFlowName(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

void LocalGameAnalytics::initialise() {
    // Takes effect at once, without waiting for a frame, so a remote query right after this call
    // can already succeed.
    initialised_ = true;
    recorder_.record(kClient, "initialize");
}

void LocalGameAnalytics::addProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                                             int score) {
    recorder_.record(kClient, "progression",
                     EventLine()
                         .text("status", progressionStatusName(status))
                         .text("part1", part1)
                         .text("part2", part2)
                         .whole("score", score));
}

void LocalGameAnalytics::addResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                          std::string_view itemType, std::string_view itemId) {
    recorder_.record(kClient, "resource",
                     EventLine()
                         .text("flow", resourceFlowName(flow))
                         .text("currency", currency)
                         .number("amount", amount)
                         .text("itemType", itemType)
                         .text("itemId", itemId));
}

void LocalGameAnalytics::setCustomDimension01(std::string_view dimension) {
    recorder_.record(kClient, "customDimension01", EventLine().text("dimension", dimension));
}

bool LocalGameAnalytics::remoteConfigsReady() {
    // Without a configured value this stays false even after initialising, so a caller that waits
    // for it needs another way on. Each poll adds a line to the record.
    const bool ready = initialised_ && !remoteValue_.empty();
    recorder_.record(kClient, "remoteConfigsReady", EventLine().flag("ready", ready));
    return ready;
}

std::string LocalGameAnalytics::remoteConfigsValue(std::string_view key, std::string_view defaultText) {
    // Worked out again here, because calling `remoteConfigsReady` would record a query the game
    // did not make.
    const bool ready = initialised_ && !remoteValue_.empty();
    // Any other key, or a query made before initialising, gets the caller's default. The line
    // below records both the default and the answer, so the two can be told apart when they
    // differ.
    std::string value = key == "VALUE" && ready ? remoteValue_ : std::string(defaultText);
    recorder_.record(kClient, "remoteConfigsValue",
                     EventLine().text("key", key).text("default", defaultText).text("value", value));
    return value;
}

}  // namespace engine
