// Measures what sending one analytics event costs the main thread (goal: at most 5 us): the
// client call that builds the JSON line and queues it for the writer's thread. The disk and the
// network stay on their own threads: the files are written by EventFileWriter, and with a
// collector set an EventDelivery sends them (here to a closed loopback port, so it keeps
// failing and backing off, as when the network is down).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/CollectorUrl.h"
#include "platform/services/EventDelivery.h"
#include "platform/services/EventFileWriter.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/HttpCollector.h"
#include "platform/services/LocalAppEvents.h"
#include "platform/services/LocalGameAnalytics.h"

namespace {

// A data directory of its own, removed afterwards.
struct EventFolder {
    EventFolder() {
        std::string pattern = "/tmp/pawmend-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~EventFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// The recorder writing to events.jsonl, with or without a delivery thread beside it.
struct Recording {
    explicit Recording(bool delivering) {
        auto share = std::make_shared<engine::EventFileShare>();
        if (delivering) {
            delivery = std::make_unique<engine::EventDelivery>(
                folder.path,
                std::make_unique<engine::HttpCollector>(*engine::parseCollectorUrl("http://127.0.0.1:1/events"), 1.0),
                engine::DeliverySettings{}, share);
        }
        std::string problem;
        std::unique_ptr<engine::EventFileWriter> writer =
            engine::EventFileWriter::open(folder.path, &problem, {}, share);
        if (!writer) std::abort();
        if (delivery) {
            writer->setWritten([d = delivery.get()](uint64_t) { d->wake(); });
            delivery->start();
        }
        const std::string install = writer->installId();
        const uint64_t last = writer->lastSequence();
        recorder = std::make_unique<engine::EventRecorder>(install, last, std::move(writer));
    }
    EventFolder folder;
    std::unique_ptr<engine::EventDelivery> delivery;
    std::unique_ptr<engine::EventRecorder> recorder;
};

void BM_LogAppEvent(benchmark::State& state) {
    Recording recording(state.range(0) != 0);
    engine::LocalAppEvents client(*recording.recorder, false);
    const engine::AppEventParameters parameters{{"fb_level", 12}};
    for (auto _ : state) client.logAppEvent("LevelStart", 1.0f, parameters);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogAppEvent)->ArgName("delivering")->Arg(0)->Arg(1);

void BM_ProgressionEvent(benchmark::State& state) {
    Recording recording(state.range(0) != 0);
    engine::LocalGameAnalytics client(*recording.recorder, "");
    for (auto _ : state) client.addProgressionEvent(engine::ProgressionStatus::Start, "LevelStart", "12", 1500);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgressionEvent)->ArgName("delivering")->Arg(0)->Arg(1);

}  // namespace
