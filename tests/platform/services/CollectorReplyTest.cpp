#include "platform/services/CollectorReply.h"

#include <gtest/gtest.h>

namespace {

TEST(CollectorReply, TakesWhatTheCollectorSaysItTookAndNeverMore) {
    struct Case {
        int status;
        const char* retryAfter;
        const char* body;
        size_t accepted;
        double retryAfterSeconds;
    };
    const Case cases[] = {
        {200, "", "", 10, 0},  // a column store's insert: an empty body
        {204, "", "", 10, 0},
        {200, "", "{\"accepted\": 3}", 3, 0},  // a partial take
        {202, "", " { \"accepted\" : 0 } ", 0, 0},
        {200, "", "{\"accepted\": 11}", 10, 0},  // more than was sent: the whole batch
        {200, "", "{\"accepted\": -3}", 10, 0},  // not a count: ignored
        {200, "", "\xff\xfe garbage {{", 10, 0},
        {200, "", "{\"accepted\": 3, \"x\": 1}", 10, 0},
        {500, "", "", 0, 0},
        {503, "7", "busy", 0, 7},
        {429, " 30 ", "", 0, 30},
        {503, "999999999", "", 0, 3600},  // at most an hour
        {503, "soon", "", 0, 0},
        {503, "-5", "", 0, 0},
        {404, "", "{\"accepted\": 5}", 0, 0},  // not a success, whatever the body says
        {0, "", "", 0, 0},                     // no answer at all
        {301, "", "", 0, 0},
    };
    for (const Case& c : cases) {
        const engine::CollectorReply reply = engine::parseCollectorReply(c.status, c.retryAfter, c.body, 10);
        EXPECT_EQ(reply.accepted, c.accepted) << c.status << " " << c.body;
        EXPECT_EQ(reply.retryAfterSeconds, c.retryAfterSeconds) << c.status << " " << c.retryAfter;
    }
}

}  // namespace
