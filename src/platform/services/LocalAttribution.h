#pragma once
#include "platform/services/AttributionClient.h"

namespace engine {

class EventRecorder;

// The install-attribution client of this build: every call is recorded (client "attribution"),
// the developer key never: only that one was given.
class LocalAttribution final : public AttributionClient {
public:
    explicit LocalAttribution(EventRecorder& recorder) : recorder_(recorder) {}

    void setDeveloperKey(std::string_view key) override;
    void initialise(std::string_view key, std::string_view receiver) override;

    static constexpr std::string_view kClient = "attribution";

private:
    EventRecorder& recorder_;
};

}  // namespace engine
