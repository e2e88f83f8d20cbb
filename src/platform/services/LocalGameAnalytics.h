#pragma once
#include <string>

#include "platform/services/GameAnalyticsClient.h"

namespace engine {

class EventRecorder;

// The game-analytics client of this build: every call is recorded (client "analytics"). Its
// remote configuration holds one value, "VALUE", when the settings give `analytics.remoteValue`;
// it is ready once the client is initialised.
class LocalGameAnalytics final : public GameAnalyticsClient {
public:
    LocalGameAnalytics(EventRecorder& recorder, std::string remoteValue)
        : recorder_(recorder), remoteValue_(std::move(remoteValue)) {}

    void initialise() override;
    void addProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                             int score) override;
    void addResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId) override;
    void setCustomDimension01(std::string_view dimension) override;
    bool remoteConfigsReady() override;
    std::string remoteConfigsValue(std::string_view key, std::string_view defaultText) override;

    static constexpr std::string_view kClient = "analytics";

private:
    EventRecorder& recorder_;
    std::string remoteValue_;
    bool initialised_ = false;
};

}  // namespace engine
