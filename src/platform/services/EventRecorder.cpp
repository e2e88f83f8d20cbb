/*
 * Gives each call the next sequence number and joins it with the install, session, time and the
 * caller's fields into one line for the sink. The parts that stay the same for a run are quoted
 * once in the constructor, and record only appends them. The number is used up whatever the sink
 * does with the line.
 */
#include "platform/services/EventRecorder.h"

#include <random>

#include <charconv>
#include <chrono>

namespace engine {

namespace {

void appendNumber(std::string& out, uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendNumber(std::string& out, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

int64_t EventRecorder::wallClockMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string EventRecorder::randomHexId() {
    std::random_device device;
    // One draw fills the upper 32 bits, the other the lower ones that the shift left at zero. The
    // loop below takes four bits a digit, lowest first, so bits ending in 0x1f start the id with
    // "f1".
    const uint64_t bits = (uint64_t{device()} << 32) ^ device();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(16, '0');
    for (int i = 0; i < 16; ++i) id[static_cast<size_t>(i)] = kHex[(bits >> (4 * i)) & 0xF];
    return id;
}

EventRecorder::EventRecorder(std::string installId, uint64_t lastSequence, std::unique_ptr<EventSink> sink, Clock clock,
                             std::string sessionId)
    : installId_(std::move(installId)),
      sequence_(lastSequence),
      sink_(sink ? std::move(sink) : std::make_unique<MemoryEventSink>()),
      clock_(clock ? std::move(clock) : Clock(&EventRecorder::wallClockMilliseconds)) {
    // Left open on purpose: for the install id "abc" the prefix ends as "abc- and record adds the
    // number and the closing quote.
    idPrefix_ = "{\"id\":";
    std::string quoted;
    EventLine::appendQuoted(quoted, installId_);
    quoted.pop_back();  // the id goes on: "<install>-<seq>"
    idPrefix_ += quoted + "-";
    installField_ = ",\"install\":";
    EventLine::appendQuoted(installField_, installId_);
    if (!sessionId.empty()) {
        installField_ += ",\"session\":";
        EventLine::appendQuoted(installField_, sessionId);
    }
}

void EventRecorder::record(std::string_view client, std::string_view call, const EventLine& fields) {
    // Raised before use, so a recorder made with lastSequence 41 numbers its first event 42.
    ++sequence_;
    ++recorded_;
    std::string line;
    line.reserve(160 + fields.fields().size());
    line += idPrefix_;
    appendNumber(line, sequence_);
    line += '"';
    line += installField_;
    line += ",\"seq\":";
    appendNumber(line, sequence_);
    line += ",\"time\":";
    appendNumber(line, clock_());
    line += ",\"client\":";
    EventLine::appendQuoted(line, client);
    line += ",\"call\":";
    EventLine::appendQuoted(line, call);
    line += fields.fields();
    line += "}\n";
    sink_->append(std::move(line));
}

}  // namespace engine
