#include "platform/services/EventDelivery.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/log/Log.h"
#include "platform/services/CollectorUrl.h"
#include "platform/services/EventFile.h"
#include "platform/services/EventFileWriter.h"
#include "platform/services/EventOutbox.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/HttpCollector.h"
#include "platform/services/LoopbackCollector.h"
#include "support/TemporaryDirectory.h"

namespace {

using pawmend::testing::GarbageCollector;
using pawmend::testing::LoopbackCollector;
using pawmend::testing::readTextFile;
using pawmend::testing::TemporaryDirectory;
using pawmend::testing::writeTextFile;

constexpr const char* kInstall = "00000000000000aa";

std::string eventLine(uint64_t seq) {
    return "{\"id\":\"" + std::string(kInstall) + "-" + std::to_string(seq) + "\",\"install\":\"" + kInstall +
           "\",\"seq\":" + std::to_string(seq) + ",\"time\":1000,\"client\":\"analytics\",\"call\":\"progression\"}\n";
}

std::string eventLines(uint64_t first, uint64_t last) {
    std::string text;
    for (uint64_t seq = first; seq <= last; ++seq) text += eventLine(seq);
    return text;
}

std::set<std::string> idsFrom(uint64_t first, uint64_t last) {
    std::set<std::string> ids;
    for (uint64_t seq = first; seq <= last; ++seq) ids.insert(std::string(kInstall) + "-" + std::to_string(seq));
    return ids;
}

std::set<std::string> keys(const std::map<std::string, int>& counts) {
    std::set<std::string> out;
    for (const auto& [id, count] : counts) out.insert(id);
    return out;
}

std::unique_ptr<engine::CollectorTransport> httpTo(const std::string& url, double timeoutSeconds = 0.3) {
    return std::make_unique<engine::HttpCollector>(*engine::parseCollectorUrl(url), timeoutSeconds);
}

engine::DeliverySettings settingsOf(size_t batchSize) {
    engine::DeliverySettings settings;
    settings.batchSize = batchSize;
    settings.retrySeconds = 1.0;
    settings.maxRetrySeconds = 60.0;
    settings.exitSeconds = 5.0;
    return settings;
}

uint64_t outboxIn(const TemporaryDirectory& dir) {
    std::string problem;
    return engine::EventOutbox::read(dir.path(), &problem);
}

TEST(CollectorUrl, TakesPlainHttpAddressesOnly) {
    struct Case {
        const char* text;
        bool ok;
        const char* host = "";
        int port = 0;
        const char* target = "";
        const char* user = "";
        const char* password = "";
    };
    const Case cases[] = {
        {"http://127.0.0.1:8123/events", true, "127.0.0.1", 8123, "/events", "", ""},
        {"http://collector.example-host.net", true, "collector.example-host.net", 80, "/", "", ""},
        {"http://h:1?query=INSERT INTO t FORMAT JSONEachRow&x=1", true, "h", 1,
         "/?query=INSERT%20INTO%20t%20FORMAT%20JSONEachRow&x=1", "", ""},
        {"http://writer:s3cr%21t@h:9/in", true, "h", 9, "/in", "writer", "s3cr%21t"},
        {"http://[::1]:8080/e", true, "::1", 8080, "/e", "", ""},
        {"http://h/caf\xc3\xa9", true, "h", 80, "/caf%C3%A9", "", ""},
        {"https://h/events", false},
        {"HTTP://h/events", false},
        {"ftp://h", false},
        {"h:8080/events", false},
        {"http://", false},
        {"http://:8080/e", false},
        {"http://h:0/e", false},
        {"http://h:65536/e", false},
        {"http://h:80x/e", false},
        {"http://h:/e", false},
        {"http://bad_host/e", false},
        {"http://-h/e", false},
        {"http://h/e#part", false},
        {"http://h/e\nHost: other", false},
        {"http://@h/e", false},
        {"http://u:p:q@h/e", false},
        {"http://[::1/e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<engine::CollectorUrl> url = engine::parseCollectorUrl(c.text);
        ASSERT_EQ(url.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->user, c.user);
        EXPECT_EQ(url->password, c.password);
    }
}

// The browser's collector may be a path on the page's own server; never another host ("//h")
// nor an address with credentials, which are the server's to add.
TEST(CollectorUrl, TakesAPathOnThePagesOwnServer) {
    struct Case {
        const char* text;
        const char* target;  // "" when refused
    };
    const Case cases[] = {
        {"/events", "/events"},
        {"/", "/"},
        {"/events?batch=1 2", "/events?batch=1%202"},
        {"//collector.example/events", ""},
        {"http://user:secret@127.0.0.1/events", ""},
        {"events", ""},
        {"", ""},
        {"/events#part", ""},
        {"/ev\nents", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<engine::CollectorUrl> url = engine::parseCollectorPath(c.text);
        ASSERT_EQ(url.has_value(), *c.target != '\0');
        if (!url) continue;
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->host, "");
        EXPECT_EQ(url->user + url->password, "");
    }
}

TEST(DeliveryBackoff, DoublesUpToItsMostWithJitterBelowIt) {
    struct Case {
        int failures;
        double jitter;
        double seconds;
    };
    const Case cases[] = {
        {1, 1.0, 2},   {2, 1.0, 4},      {3, 1.0, 8}, {1, 0.0, 1}, {3, 0.5, 6},  {9, 1.0, 300},
        {9, 0.0, 150}, {1000, 1.0, 300}, {0, 1.0, 2}, {2, 7.0, 4}, {2, -1.0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(engine::backoffSeconds(c.failures, 2.0, 300.0, c.jitter), c.seconds)
            << c.failures << " failures, jitter " << c.jitter;
    }
}

TEST(EventOutbox, KeepsTheNumberAndReadsADamagedFileAsNothingSent) {
    TemporaryDirectory dir;
    std::string problem;
    EXPECT_EQ(engine::EventOutbox::read(dir.path(), &problem), 0u);
    EXPECT_EQ(problem, "");
    ASSERT_TRUE(engine::EventOutbox::write(dir.path(), 42, &problem)) << problem;
    EXPECT_EQ(engine::EventOutbox::read(dir.path(), &problem), 42u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "outbox.txt.tmp"));
    for (const char* damaged : {"delivered x\n", "delivered \n", "42\n", "delivered 42 and more\n", "delivered -1\n"}) {
        writeTextFile(dir.path() / "outbox.txt", damaged);
        problem.clear();
        EXPECT_EQ(engine::EventOutbox::read(dir.path(), &problem), 0u) << damaged;
        EXPECT_NE(problem.find("sent again"), std::string::npos) << damaged;
    }
    writeTextFile(dir.path() / "outbox.txt", "delivered " + std::string(100, '1') + "\n");  // too large a file
    EXPECT_EQ(engine::EventOutbox::read(dir.path(), &problem), 0u);
}

// The reader hands out whole lines after a number, in order, across the rotated file and the
// current one, and passes over what cannot be an event.
TEST(EventBatchReader, ReadsWholeLinesAfterTheNumberAcrossBothFiles) {
    TemporaryDirectory dir;
    writeTextFile(dir.path() / "events.1.jsonl", eventLines(1, 4));
    writeTextFile(dir.path() / "events.jsonl", eventLines(5, 6) + "damaged, no number\n" + std::string(20000, 'x') +
                                                   "\n" + eventLines(7, 8) + "{\"id\":\"torn-9\",\"seq\":9");
    engine::EventBatchReader reader(dir.path());
    struct Case {
        uint64_t after;
        size_t maxLines;
        size_t maxBytes;
        std::vector<uint64_t> sequences;
    };
    const Case cases[] = {
        {0, 100, 1 << 20, {1, 2, 3, 4, 5, 6, 7, 8}},
        {0, 3, 1 << 20, {1, 2, 3}},
        {3, 3, 1 << 20, {4, 5, 6}},
        {6, 100, 1 << 20, {7, 8}},
        {8, 100, 1 << 20, {}},
        {0, 100, 1, {1}},  // one line even when it is more than the bytes
        {2, 100, 2 * eventLine(3).size(), {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after " << c.after << ", " << c.maxLines << " lines");
        const engine::EventBatchReader::Batch batch = reader.next(c.after, c.maxLines, c.maxBytes);
        EXPECT_EQ(batch.sequences, c.sequences);
        std::string expected;
        for (uint64_t seq : c.sequences) expected += eventLine(seq);
        EXPECT_EQ(batch.body, expected);
    }
}

// After a batch was taken, the next read starts behind it; a file replaced by a new one (a
// rotation) is read from its start again.
TEST(EventBatchReader, GoesOnBehindATakenBatchAndFollowsARotation) {
    TemporaryDirectory dir;
    writeTextFile(dir.path() / "events.jsonl", eventLines(1, 5));
    engine::EventBatchReader reader(dir.path());
    EXPECT_EQ(reader.next(0, 3, 1 << 20).sequences, (std::vector<uint64_t>{1, 2, 3}));
    reader.taken(2);
    EXPECT_EQ(reader.next(2, 10, 1 << 20).sequences, (std::vector<uint64_t>{3, 4, 5}));
    std::filesystem::rename(dir.path() / "events.jsonl", dir.path() / "events.1.jsonl");
    writeTextFile(dir.path() / "events.jsonl", eventLines(6, 7));
    EXPECT_EQ(reader.next(2, 10, 1 << 20).sequences, (std::vector<uint64_t>{3, 4, 5, 6, 7}));
    reader.taken(4);
    EXPECT_EQ(reader.next(6, 10, 1 << 20).sequences, (std::vector<uint64_t>{7}));
}

// Through each way a collector can fail, the delivery waits and sends the same events again;
// in the end the collector has every event, and outbox.txt says so.
TEST(EventDelivery, DeliversEverythingThroughEachFailure) {
    struct Case {
        const char* what;
        std::vector<LoopbackCollector::Answer> answers;
        std::vector<size_t> accepted;  // per try
        double leastWait;              // after the first try
        double mostWait;
    };
    using C = LoopbackCollector;
    const Case cases[] = {
        {"takes", {C::take()}, {10}, 0, 0},
        {"fails, then takes", {C::fail(503), C::take()}, {0, 10}, 0.5, 1.0},
        {"says when to come back", {C::fail(503, "7"), C::take()}, {0, 10}, 7, 7},
        {"a Retry-After shorter than the back-off", {C::fail(429, "0"), C::take()}, {0, 10}, 0.5, 1.0},
        {"an unreadable Retry-After", {C::fail(503, "tomorrow"), C::take()}, {0, 10}, 0.5, 1.0},
        {"not found", {C::fail(404), C::take()}, {0, 10}, 0.5, 1.0},
        {"stalls", {C::stall(), C::take()}, {0, 10}, 0.5, 1.0},
        {"answers with too much", {C::hugeBody(), C::take()}, {0, 10}, 0.5, 1.0},
        {"takes part", {C::partial(3), C::take()}, {3, 7}, 0, 0},
        {"takes none", {C::partial(0), C::take()}, {0, 10}, 0.5, 1.0},
        {"fails twice", {C::fail(500), C::fail(500), C::take()}, {0, 0, 10}, 0.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory dir;
        writeTextFile(dir.path() / "events.jsonl", eventLines(1, 10));
        LoopbackCollector collector;
        collector.script(c.answers);
        engine::EventDelivery delivery(dir.path(), httpTo(collector.url()), settingsOf(10), nullptr);
        for (size_t i = 0; i < c.accepted.size(); ++i) {
            const engine::EventDelivery::Step step = delivery.deliverOnce();
            EXPECT_EQ(step.sent, 10 - (i > 0 && c.accepted[0] > 0 ? c.accepted[0] : 0)) << "try " << i;
            EXPECT_EQ(step.accepted, c.accepted[i]) << "try " << i;
            if (i == 0) {
                EXPECT_GE(step.waitSeconds, c.leastWait);
                EXPECT_LE(step.waitSeconds, c.mostWait);
            }
            if (c.answers[i].kind == C::Kind::Stall) collector.release();
        }
        EXPECT_EQ(delivery.deliverOnce().sent, 0u);
        EXPECT_EQ(keys(collector.taken()), idsFrom(1, 10));
        for (const auto& [id, count] : collector.taken()) EXPECT_EQ(count, 1) << id;
        EXPECT_EQ(outboxIn(dir), 10u);
        EXPECT_EQ(delivery.delivered(), 10u);
        EXPECT_EQ(collector.contentTypes().front(), "application/x-ndjson");
    }
}

std::string idOf(uint64_t seq) { return std::string(kInstall) + "-" + std::to_string(seq); }

// A collector that cannot take some events refuses every batch that holds one (as a table with a
// column of another type does). The delivery sends in halves down to each such event, keeps it in
// the dead-letter file, says so in one error line naming the file, and delivers the rest at once:
// nothing is lost and nothing waits behind it.
TEST(EventDelivery, AnEventRefusedAsMalformedIsSetAsideAndTheRestDelivered) {
    for (int status : {400, 413, 422}) {
        SCOPED_TRACE(status);
        TemporaryDirectory dir;
        writeTextFile(dir.path() / "events.jsonl", eventLines(1, 20));
        LoopbackCollector collector;
        collector.refuse({idOf(4), idOf(13), idOf(14)}, status);
        engine::EventDelivery delivery(dir.path(), httpTo(collector.url()), settingsOf(8), nullptr);
        size_t setAside = 0;
        for (int tries = 0; tries < 60; ++tries) {
            const engine::EventDelivery::Step step = delivery.deliverOnce();
            if (step.sent == 0) break;
            EXPECT_EQ(step.waitSeconds, 0.0) << "try " << tries << ": nothing waits";
            setAside += step.setAside;
        }
        EXPECT_EQ(setAside, 3u);
        std::set<std::string> delivered = idsFrom(1, 20);
        for (uint64_t seq : {4, 13, 14}) delivered.erase(idOf(seq));
        EXPECT_EQ(keys(collector.taken()), delivered);
        for (const auto& [id, count] : collector.taken()) EXPECT_EQ(count, 1) << id;
        const std::filesystem::path deadLetter = dir.path() / "events.dead-letter.jsonl";
        EXPECT_EQ(readTextFile(deadLetter), eventLine(4) + eventLine(13) + eventLine(14));
        EXPECT_EQ(outboxIn(dir), 20u);
        engine::LogLevel level = engine::LogLevel::Info;
        const std::string line = delivery.takeProblem(&level);
        EXPECT_EQ(level, engine::LogLevel::Error);
        EXPECT_NE(line.find("refused an event as malformed (" + std::to_string(status) + "); it is kept in " +
                            deadLetter.string()),
                  std::string::npos)
            << line;
        EXPECT_EQ(delivery.takeProblem(), "") << "one line for the run";
    }
}

// Statuses about the address, the credentials or the timing are the same for every batch: the
// batch waits and goes again, and nothing is set aside. So does a refused event when the
// dead-letter file is full.
TEST(EventDelivery, OnlyAMalformedBatchIsSetAsideAndOnlyWhileThereIsRoom) {
    for (int status : {401, 403, 404, 408, 429, 500, 503}) {
        SCOPED_TRACE(status);
        TemporaryDirectory dir;
        writeTextFile(dir.path() / "events.jsonl", eventLines(1, 1));
        LoopbackCollector collector;
        collector.refuse({idOf(1)}, status);
        engine::EventDelivery delivery(dir.path(), httpTo(collector.url()), settingsOf(8), nullptr);
        const engine::EventDelivery::Step step = delivery.deliverOnce();
        EXPECT_EQ(step.setAside, 0u);
        EXPECT_GT(step.waitSeconds, 0.0);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "events.dead-letter.jsonl"));
        EXPECT_EQ(outboxIn(dir), 0u);
    }
    TemporaryDirectory dir;
    writeTextFile(dir.path() / "events.jsonl", eventLines(1, 2));
    writeTextFile(dir.path() / "events.dead-letter.jsonl", std::string(100, 'x') + "\n");
    LoopbackCollector collector;
    collector.refuse({idOf(1)}, 400);
    engine::DeliverySettings settings = settingsOf(1);
    settings.deadLetterBytes = 150;
    engine::EventDelivery delivery(dir.path(), httpTo(collector.url()), settings, nullptr);
    const engine::EventDelivery::Step step = delivery.deliverOnce();
    EXPECT_EQ(step.setAside, 0u);
    EXPECT_GT(step.waitSeconds, 0.0);
    EXPECT_EQ(outboxIn(dir), 0u);
    EXPECT_EQ(readTextFile(dir.path() / "events.dead-letter.jsonl").size(), 101u);
    const std::string line = delivery.takeProblem();
    EXPECT_NE(line.find("events.dead-letter.jsonl is full (150 bytes); events wait"), std::string::npos) << line;
}

// A collector that drips its reply, one header byte at a time and each within the timeout, is cut
// off once the whole exchange has had four times the timeout: the post comes back with no answer
// while the collector is still dripping.
TEST(HttpCollector, ADrippingCollectorIsCutOffByTheWholeExchangesDeadline) {
    pawmend::testing::DrippingCollector dripping(/*bytes=*/200, /*interval=*/0.05);  // a reply in 10 s
    engine::HttpCollector http(*engine::parseCollectorUrl(dripping.url()), 0.2);     // at most 0.8 s
    const engine::CollectorAnswer answer = http.post(eventLines(1, 1));
    EXPECT_EQ(answer.status, 0);
    EXPECT_GT(dripping.dripped(), 20u) << "it had started to answer";
    EXPECT_FALSE(dripping.finished()) << "cut off before the collector was done";
}

TEST(EventDelivery, ACollectorThatIsNotHttpOrNotThereTakesNothing) {
    TemporaryDirectory dir;
    writeTextFile(dir.path() / "events.jsonl", eventLines(1, 3));
    GarbageCollector garbage;
    std::string closedUrl;
    {
        LoopbackCollector gone;
        closedUrl = gone.url();
    }
    for (const std::string& url : {garbage.url(), closedUrl}) {
        engine::EventDelivery delivery(dir.path(), httpTo(url), settingsOf(10), nullptr);
        const engine::EventDelivery::Step step = delivery.deliverOnce();
        EXPECT_EQ(step.sent, 3u);
        EXPECT_EQ(step.accepted, 0u);
        EXPECT_GT(step.waitSeconds, 0.0);
        EXPECT_EQ(outboxIn(dir), 0u);
        const std::string line = delivery.takeProblem();
        EXPECT_NE(line.find("did not answer"), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << "the address is never told";
    }
}

// A sender process of its own, forked while the test is still single-threaded: a fork copies only
// the forking thread, so a lock a collector thread held at that moment (the allocator's, say)
// would stay held in the child for ever. It reads the collector's address from a pipe, then
// delivers until it has nothing left (or is killed). Killed and reaped if the test ends first.
class SenderProcess {
public:
    explicit SenderProcess(const std::filesystem::path& dir) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ends[1]);
            std::string url;
            char c = 0;
            while (::read(ends[0], &c, 1) == 1 && c != '\n') url += c;
            if (url.empty()) ::_exit(1);
            engine::EventDelivery delivery(dir, httpTo(url, 5.0), settingsOf(10), nullptr);
            while (delivery.deliverOnce().sent > 0) {}
            ::_exit(0);
        }
        ::close(ends[0]);
        addressPipe_ = ends[1];
    }
    ~SenderProcess() {
        if (addressPipe_ >= 0) ::close(addressPipe_);
        if (pid > 0 && !reaped_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    SenderProcess(const SenderProcess&) = delete;
    SenderProcess& operator=(const SenderProcess&) = delete;

    bool send(const std::string& url) {
        const std::string line = url + "\n";
        const bool sent = ::write(addressPipe_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(addressPipe_);
        addressPipe_ = -1;
        return sent;
    }
    // How it ended: its wait status.
    int wait() {
        int status = 0;
        reaped_ = ::waitpid(pid, &status, 0) == pid;
        return status;
    }

    pid_t pid = -1;

private:
    int addressPipe_ = -1;
    bool reaped_ = false;
};

// A process killed after the collector took a batch but before outbox.txt moved on: the next
// run sends that batch again (the collector knows its ids), and nothing is lost.
TEST(EventDelivery, AKillMidDeliveryLosesNothing) {
    TemporaryDirectory dir;
    writeTextFile(dir.path() / "events.jsonl", eventLines(1, 25));
    SenderProcess sender(dir.path());
    ASSERT_GT(sender.pid, 0);
    LoopbackCollector collector;
    collector.onBatch([&](size_t batch) {
        if (batch == 1) ::kill(sender.pid, SIGKILL);  // the second batch arrived; its sender dies
    });
    ASSERT_TRUE(sender.send(collector.url()));
    const int status = sender.wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(outboxIn(dir), 10u);

    // The next run records on and sends the rest.
    std::string problem;
    std::unique_ptr<engine::EventFileWriter> writer = engine::EventFileWriter::open(dir.path(), &problem);
    ASSERT_TRUE(writer) << problem;
    EXPECT_EQ(writer->lastSequence(), 25u);
    writer->append(eventLine(26));
    writer->flush();
    engine::EventDelivery delivery(dir.path(), httpTo(collector.url()), settingsOf(10), nullptr);
    while (delivery.deliverOnce().sent > 0) {}
    const std::map<std::string, int> taken = collector.taken();
    EXPECT_EQ(keys(taken), idsFrom(1, 26));
    for (const auto& [id, count] : taken) {
        const uint64_t seq = *engine::sequenceOfLine("\"seq\":" + id.substr(id.find('-') + 1));
        EXPECT_EQ(count, seq >= 11 && seq <= 20 ? 2 : 1) << id << ": only the batch under way comes twice";
    }
    EXPECT_EQ(outboxIn(dir), 26u);
}

// The delivery thread sends what the writer puts on disk, wakes up for more, and sends the
// last events at exit.
TEST(EventDelivery, TheThreadSendsWhatIsRecordedAndTheRestAtExit) {
    TemporaryDirectory dir;
    LoopbackCollector collector;
    {
        auto share = std::make_shared<engine::EventFileShare>();
        auto delivery =
            std::make_unique<engine::EventDelivery>(dir.path(), httpTo(collector.url()), settingsOf(4), share);
        std::string problem;
        std::unique_ptr<engine::EventFileWriter> writer =
            engine::EventFileWriter::open(dir.path(), &problem, {}, share);
        ASSERT_TRUE(writer) << problem;
        writer->setWritten([d = delivery.get()](uint64_t) { d->wake(); });
        delivery->start();
        const std::string install = writer->installId();
        const uint64_t last = writer->lastSequence();
        engine::EventRecorder recorder(install, last, std::move(writer));
        for (int i = 0; i < 10; ++i) recorder.record("analytics", "progression");
        EXPECT_TRUE(collector.waitForIds(10, 30.0));
        for (int i = 0; i < 7; ++i) recorder.record("appevents", "logAppEvent");
        // The recorder (and its writer) go first, then the delivery, which sends what is left.
    }
    EXPECT_EQ(collector.taken().size(), 17u);
    EXPECT_EQ(outboxIn(dir), 17u);
}

// At exit, a collector that does not answer holds the program for a bounded time only, and the
// events stay for the next run.
TEST(EventDelivery, AStalledCollectorDoesNotHoldTheExit) {
    TemporaryDirectory dir;
    writeTextFile(dir.path() / "events.jsonl", eventLines(1, 3));
    LoopbackCollector collector;
    collector.script({LoopbackCollector::stall(), LoopbackCollector::stall()});
    {
        engine::DeliverySettings settings = settingsOf(10);
        settings.exitSeconds = 0.2;
        engine::EventDelivery delivery(dir.path(), httpTo(collector.url(), 30.0), settings, nullptr);
        delivery.start();
        while (collector.batches() == 0) std::this_thread::yield();
        engine::Log log;
        engine::CapturingSink captured;
        log.redirect(captured);
        delivery.stop(&log);  // the stalled post is cut off, and the exit says why it waited
        ASSERT_EQ(captured.entries.size(), 1u);
        EXPECT_EQ(captured.entries[0].message,
                  "analytics: at exit the collector has not answered within 0.2 s; the events not sent go on the "
                  "next run");
        EXPECT_EQ(captured.entries[0].level, engine::LogLevel::Warning);
    }
    EXPECT_EQ(outboxIn(dir), 0u);
    EXPECT_TRUE(collector.taken().empty());
}

// events.jsonl is renamed to events.1.jsonl when full, only once the collector has taken the
// events.1.jsonl before; until then it grows to its limit, and new events beyond are not
// recorded. A recorded event is never lost.
TEST(EventFileLimits, RotatesOnlyWhatWasDeliveredAndNeverLosesAnUndeliveredEvent) {
    TemporaryDirectory dir;
    auto share = std::make_shared<engine::EventFileShare>();
    share->delivering = true;
    const uint64_t line = eventLine(100).size();
    engine::EventFileLimits limits{10 * line, 25 * line};
    std::string problem;
    std::unique_ptr<engine::EventFileWriter> writer =
        engine::EventFileWriter::open(dir.path(), &problem, limits, share);
    ASSERT_TRUE(writer) << problem;
    auto appendRange = [&](uint64_t first, uint64_t last) {
        for (uint64_t seq = first; seq <= last; ++seq) {
            writer->append(eventLine(seq));
            writer->flush();
        }
    };
    appendRange(100, 109);  // full once
    appendRange(110, 112);  // rotated: events.1.jsonl has nothing before it
    EXPECT_EQ(readTextFile(dir.path() / "events.1.jsonl"), eventLines(100, 109));
    EXPECT_EQ(readTextFile(dir.path() / "events.jsonl"), eventLines(110, 112));
    appendRange(113, 140);  // events.1.jsonl not delivered: no rotation; full after 134
    EXPECT_EQ(readTextFile(dir.path() / "events.1.jsonl"), eventLines(100, 109));
    EXPECT_EQ(readTextFile(dir.path() / "events.jsonl"), eventLines(110, 134));
    EXPECT_EQ(writer->dropped(), 6u);
    EXPECT_NE(writer->takeProblem().find("full"), std::string::npos);
    share->delivered = 109;  // the collector took events.1.jsonl
    appendRange(141, 141);
    EXPECT_EQ(readTextFile(dir.path() / "events.1.jsonl"), eventLines(110, 134));
    EXPECT_EQ(readTextFile(dir.path() / "events.jsonl"), eventLine(141));
    // A restart numbers on from the files, even from events.1.jsonl alone.
    writer.reset();
    std::filesystem::remove(dir.path() / "events.jsonl");
    writer = engine::EventFileWriter::open(dir.path(), &problem, limits, share);
    ASSERT_TRUE(writer) << problem;
    EXPECT_EQ(writer->lastSequence(), 134u);
}

TEST(EventFileLimits, WithoutACollectorTheFilesStayBounded) {
    TemporaryDirectory dir;
    const uint64_t line = eventLine(100).size();
    std::string problem;
    std::unique_ptr<engine::EventFileWriter> writer =
        engine::EventFileWriter::open(dir.path(), &problem, {5 * line, 15 * line}, nullptr);
    ASSERT_TRUE(writer) << problem;
    for (uint64_t seq = 100; seq < 160; ++seq) {
        writer->append(eventLine(seq));
        writer->flush();
    }
    EXPECT_EQ(writer->dropped(), 0u);
    EXPECT_EQ(readTextFile(dir.path() / "events.1.jsonl"), eventLines(150, 154));
    EXPECT_EQ(readTextFile(dir.path() / "events.jsonl"), eventLines(155, 159));
}

// The next run numbers on past what the collector has, even when the event files are gone, so
// an id is never given to two events.
TEST(EventFileLimits, NumbersOnPastTheOutbox) {
    TemporaryDirectory dir;
    std::string problem;
    ASSERT_TRUE(engine::EventOutbox::write(dir.path(), 77, &problem));
    std::unique_ptr<engine::EventFileWriter> writer = engine::EventFileWriter::open(dir.path(), &problem);
    ASSERT_TRUE(writer) << problem;
    EXPECT_EQ(writer->lastSequence(), 77u);
}

}  // namespace
