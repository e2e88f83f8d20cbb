/*
 * An abstract interface between the game's code and an analytics service: events and a custom
 * dimension go out through it, and remote settings are read back.
 */
#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };

std::string_view progressionStatusName(ProgressionStatus status);  // "start", "complete", "fail"
std::string_view resourceFlowName(ResourceFlow flow);              // "source", "sink"

// A game-analytics service client: the operations the analytics sender uses.
class GameAnalyticsClient {
public:
    virtual ~GameAnalyticsClient() = default;

    virtual void initialise() = 0;
    virtual void addProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                                     int score) = 0;
    virtual void addResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                                  std::string_view itemId) = 0;
    virtual void setCustomDimension01(std::string_view dimension) = 0;
    virtual bool remoteConfigsReady() = 0;
    // Returns a string of its own, which the caller may keep. The views passed in are only
    // borrowed, so an implementation that needs their text after the call must copy it.
    virtual std::string remoteConfigsValue(std::string_view key, std::string_view defaultText) = 0;
};

}  // namespace engine
