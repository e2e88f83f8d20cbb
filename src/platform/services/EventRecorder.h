#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/EventLine.h"
#include "platform/services/EventSink.h"

namespace engine {

// Turns each call of an analytics client into one JSON object on one line,
//
//     {"id":"3f9c2a7d10b4e655-42","install":"3f9c2a7d10b4e655","session":"9d04c1e2b7a35f60",
//      "seq":42,"time":1766627000123,"client":"appevents","call":"logAppEvent","name":"LevelStart",
//      "valueToSum":1,"fb_level":0}
//
// and hands it to its sink. `seq` counts the install's events from 1 and `id` joins it to the
// install's id, so a collector can tell a batch sent twice (after a kill) from new events.
// `session` tells one run of the game from the next (left out when the recorder has none). `time`
// is milliseconds since 1970 (UTC). Main thread only.
class EventRecorder {
public:
    using Clock = std::function<int64_t()>;  // milliseconds since 1970

    // `lastSequence`: the install's last recorded number (0 for a new install). `sessionId`: this
    // run's (randomHexId()), or none.
    EventRecorder(std::string installId, uint64_t lastSequence, std::unique_ptr<EventSink> sink, Clock clock = {},
                  std::string sessionId = {});

    void record(std::string_view client, std::string_view call, const EventLine& fields = {});

    const std::string& installId() const { return installId_; }
    uint64_t lastSequence() const { return sequence_; }
    // Events recorded by this recorder (this run).
    uint64_t recorded() const { return recorded_; }
    EventSink& sink() { return *sink_; }

    static int64_t wallClockMilliseconds();
    // 16 random lower-case hex digits: an install's or a session's id.
    static std::string randomHexId();

private:
    std::string installId_;
    std::string idPrefix_;      // {"id":"<install>-
    std::string installField_;  // ,"install":"<install>" and ,"session":"<session>" when there is one
    uint64_t sequence_;
    uint64_t recorded_ = 0;
    std::unique_ptr<EventSink> sink_;
    Clock clock_;
};

}  // namespace engine
