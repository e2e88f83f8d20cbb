/*
 * Keeps event lines in localStorage under numbered keys and posts them to a collector from the
 * frame loop. The state is the range first_ to last_, mirrored in storage so that a later page
 * load resumes it: append extends its end, an accepted reply or a set-aside event advances its
 * start. onFrame either polls the request under way or gathers the next batch. The JavaScript
 * helpers hand text to C++ in two steps through slots on Module, a length first and then a copy,
 * so each pair of calls must stay in order.
 */
#include "platform/services/WebEventStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "platform/services/CollectorReply.h"
#include "platform/services/EventFile.h"

namespace {

// The page's storage; every call survives a storage that refuses (private mode, quota).
// A stored value's length in bytes (-1: none); storeCopy then copies it.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(int, storeGet, (const char* key), {
    var value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    Module.pawmendStored = value === null ? "" : value;
    return value === null ? -1 : lengthBytesUTF8(value);
});
// Follows storeGet, which left the value in the slot; `size` has to count the terminating zero
// too, or the last character is cut off.
EM_JS(void, storeCopy, (char* buffer, int size), {
    stringToUTF8(Module.pawmendStored || "", buffer, size);
    delete Module.pawmendStored;
});
// Gives 0 when the storage throws, for example over its quota; append and setAside depend on this
// to know whether an event was kept.
EM_JS(int, storeSet, (const char* key, const char* value), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(void, storeRemove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

// One POST at a time; its answer is kept in Module.pawmendPost until collectorAnswer takes it.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(void, collectorPost, (const char* url, const char* authorization, const char* body, int timeoutMs), {
    var headers = {"Content-Type": "application/x-ndjson"};
    var auth = UTF8ToString(authorization);
    if (auth) headers["Authorization"] = auth;
    var post = {done: false, status: 0, retryAfter: "", body: ""};
    Module.pawmendPost = post;
    var text = UTF8ToString(body);
    var controller = new AbortController();
    var timer = setTimeout(function() { controller.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), {method: "POST", headers: headers, body: text, signal: controller.signal,
                               keepalive: text.length < 60000})
        .then(function(response) {
            // The status is set before the body has arrived. If reading the body then fails or
            // times out, the catch below puts it back to 0, so half an answer counts as none.
            post.status = response.status;
            post.retryAfter = (response.headers.get("Retry-After") || "").slice(0, 32);
            // A body over 65536 characters is replaced by an empty one, not cut short, so the
            // parser never sees a truncated reply.
            return response.text().then(function(t) { post.body = t.length > 65536 ? "" : t; });
        })
        .catch(function() { post.status = 0; })
        .finally(function() { clearTimeout(timer); post.done = true; });
});
// -1 while the POST is under way; then its status (0: no answer). Its Retry-After and body are
// then answerText(0) and answerText(1), copied out by answerCopy.
EM_JS(int, collectorAnswer, (), {
    var post = Module.pawmendPost;
    if (!post || !post.done) return -1;
    delete Module.pawmendPost;
    Module.pawmendAnswer = [post.retryAfter, post.body];
    return post.status;
});
// The length in bytes without the terminating zero. Valid only after collectorAnswer has returned
// a status, since that call fills pawmendAnswer.
EM_JS(int, answerLength, (int part), { return lengthBytesUTF8(Module.pawmendAnswer[part]); });
EM_JS(void, answerCopy, (int part, char* buffer, int size), { stringToUTF8(Module.pawmendAnswer[part], buffer, size); });
// 1 once after the page came back online (the browser's "online" event) since the last call: a
// delivery waiting out a back-off tries again at once.
EM_JS(int, cameOnline, (), {
    if (!Module.pawmendOnlineWatch) {
        // Set once, so that calls made every frame don't pile up listeners. The first call starts
        // the watch; an "online" event before it goes unnoticed.
        Module.pawmendOnlineWatch = true;
        window.addEventListener("online", function() { Module.pawmendCameOnline = true; });
    }
    var came = !!Module.pawmendCameOnline;
    Module.pawmendCameOnline = false;
    return came ? 1 : 0;
});
// clang-format on

std::string answerText(int part) {
    // One byte more than the text, because stringToUTF8 ends it with a zero; pop_back then removes
    // that zero.
    std::string text(static_cast<size_t>(answerLength(part)) + 1, '\0');
    answerCopy(part, text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

// A missing key and an empty value both give "", and the callers treat both as nothing stored.
std::string stored(const std::string& key) {
    const int length = storeGet(key.c_str());
    if (length < 0) return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    storeCopy(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

// Page storage can hold any text, so whatever is not plain digits counts as 0. Nineteen digits at
// most always fit in 64 bits, which keeps stoull from throwing.
uint64_t storedNumber(const std::string& key) {
    const std::string text = stored(key);
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoull(text);
}

std::string eventKey(uint64_t seq) { return "pawmend.event." + std::to_string(seq); }

// Each three bytes become four characters, with '=' for those that have no input: "hi" gives
// "aGk=". The casts to unsigned char stop bytes above 0x7f from spreading their sign bit over the
// neighbouring bits.
std::string base64(const std::string& text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        uint32_t bits = static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << 16;
        if (i + 1 < text.size()) bits |= static_cast<uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8;
        if (i + 2 < text.size()) bits |= static_cast<unsigned char>(text[i + 2]);
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += i + 1 < text.size() ? kAlphabet[(bits >> 6) & 63] : '=';
        out += i + 2 < text.size() ? kAlphabet[bits & 63] : '=';
    }
    return out;
}

}  // namespace

namespace engine {

WebEventStore::WebEventStore(std::optional<CollectorUrl> collector, DeliverySettings settings, double timeoutSeconds)
    : collector_(std::move(collector)),
      settings_(settings),
      timeoutSeconds_(timeoutSeconds),
      batchLimit_(std::max<size_t>(1, settings.batchSize)) {
    // A missing or unfit id is replaced by 16 new hex digits, lowest four bits first. If the
    // storage refuses the new id, it serves this page load only and the next load makes another.
    installId_ = stored("pawmend.install");
    if (!isInstallId(installId_)) {
        static constexpr char kHex[] = "0123456789abcdef";
        installId_.assign(16, '0');
        const double seed = emscripten_random();
        uint64_t bits =
            static_cast<uint64_t>(seed * 9007199254740992.0) ^ static_cast<uint64_t>(emscripten_get_now() * 1000);
        // The first random number reaches only the low 53 bits; this one is shifted into the upper
        // 32 so that the last digits vary as well.
        bits ^= static_cast<uint64_t>(emscripten_random() * 4294967296.0) << 32;
        for (int i = 0; i < 16; ++i) installId_[static_cast<size_t>(i)] = kHex[(bits >> (4 * i)) & 0xF];
        storeSet("pawmend.install", installId_.c_str());
    }
    last_ = storedNumber("pawmend.events.last");
    // Stored numbers may disagree, so first_ is forced into a range that holds at most kMaxStored
    // events. With last_ 5000 it lies from 3001 to 5001, where 5001 means none are kept; with
    // last_ 0 it is 1, also none.
    first_ = std::clamp<uint64_t>(storedNumber("pawmend.events.first"), last_ > kMaxStored ? last_ - kMaxStored + 1 : 1,
                                  last_ + 1);
    jitterState_ ^= static_cast<uint64_t>(emscripten_get_now());
    if (collector_ && collector_->host.empty()) {
        address_ = collector_->target;  // a path on the page's own server
    } else if (collector_) {
        const bool ipv6 = collector_->host.find(':') != std::string::npos;
        address_ = "http://" + (ipv6 ? "[" + collector_->host + "]" : collector_->host) + ":" +
                   std::to_string(collector_->port) + collector_->target;
        if (!collector_->user.empty())
            authorization_ = "Basic " + base64(collector_->user + ":" + collector_->password);
    }
}

// The number comes from the line itself, and a line without one is not kept. The event is written
// before last_ moves, so a refused write leaves the range as it was.
void WebEventStore::append(std::string line) {
    const std::optional<uint64_t> seq = sequenceOfLine(line);
    if (!seq) return;
    if (first_ <= last_ && last_ - first_ + 1 >= kMaxStored) {
        if (collector_) return;  // full of events not yet sent: they stay, this one is not kept
        storeRemove(eventKey(first_).c_str());
        ++first_;
        storeSet("pawmend.events.first", std::to_string(first_).c_str());
    }
    // Stored without its line break; onFrame adds one to each line when it builds a batch.
    if (line.ends_with('\n')) line.pop_back();
    if (!storeSet(eventKey(*seq).c_str(), line.c_str())) return;
    // The store was empty, so the range starts at this event, whose number need not follow the old
    // last_.
    if (first_ > last_) {
        first_ = *seq;
        storeSet("pawmend.events.first", std::to_string(first_).c_str());
    }
    last_ = *seq;
    storeSet("pawmend.events.last", std::to_string(last_).c_str());
}

void WebEventStore::onFrame() {
    if (!collector_) return;
    const double now = emscripten_get_now();
    if (posting_) {
        const int status = collectorAnswer();
        if (status < 0) return;
        const CollectorReply reply = parseCollectorReply(status, answerText(0), answerText(1), posted_.size());
        posting_ = false;
        if (reply.ok()) {
            // Removal waits for this point, so a tab closed during the request still has its
            // events and sends them again on the next load.
            for (size_t i = 0; i < reply.accepted; ++i) storeRemove(eventKey(posted_[i]).c_str());
            // posted_ can have gaps where a line was lost. With 7, 9 and 10 posted and two
            // accepted, 7 and 9 go and first_ becomes 10.
            first_ = posted_[reply.accepted - 1] + 1;
            storeSet("pawmend.events.first", std::to_string(first_).c_str());
            failures_ = 0;
            nextTryMs_ = now;
            // Grows back by doubling after refusals: with a batchSize of 50, a limit of 12 goes to
            // 24, 48, then 50.
            batchLimit_ = std::min(std::max<size_t>(1, settings_.batchSize), batchLimit_ * 2);
        } else if (reply.malformed && posted_.size() > 1) {
            // Halves what was really sent, which the byte limit or the end of the range may have
            // kept below batchLimit_: 5 events, then 2, then 1.
            batchLimit_ = posted_.size() / 2;  // at once, in halves, down to the event it refuses
            nextTryMs_ = now;
        } else if (reply.malformed) {
            setAside(posted_.front(), status);
            nextTryMs_ = now;
        } else {
            // Steps a small generator; its top 53 bits divided by 2^53 give a jitter from 0 to
            // just below 1.
            jitterState_ = jitterState_ * 6364136223846793005ull + 1442695040888963407ull;
            const double jitter = static_cast<double>(jitterState_ >> 11) / 9007199254740992.0;
            // The longer of the back-off and the collector's Retry-After wins, so a retry never
            // comes sooner than the collector asked.
            const double wait =
                std::max(backoffSeconds(++failures_, settings_.retrySeconds, settings_.maxRetrySeconds, jitter),
                         reply.retryAfterSeconds);
            nextTryMs_ = now + wait * 1000.0;
        }
        return;
    }
    if (cameOnline()) nextTryMs_ = now;
    if (now < nextTryMs_ || first_ > last_) return;
    std::string batch;
    posted_.clear();
    // The size is tested before a line is added, so a batch may pass batchBytes by part of its
    // last line, and a single line larger than the limit can still go out alone.
    for (uint64_t seq = first_; seq <= last_ && posted_.size() < batchLimit_ && batch.size() < settings_.batchBytes;
         ++seq) {
        const std::string line = stored(eventKey(seq));
        if (line.empty()) {
            // Only a gap at the front moves first_. A later gap is just skipped, since events
            // already gathered before it are still unsent.
            if (posted_.empty()) first_ = seq + 1;  // lost from the storage: nothing to send
            continue;
        }
        batch += line + "\n";
        posted_.push_back(seq);
    }
    if (posted_.empty()) return;
    // The helper copies these strings before it returns, so `batch` may go out of scope while the
    // request runs. The limit is four times timeoutSeconds_, in milliseconds: 10 seconds gives
    // 40000.
    collectorPost(address_.c_str(), authorization_.c_str(), batch.c_str(), static_cast<int>(timeoutSeconds_ * 4000));
    posting_ = true;
}

// The copy under the dead-letter key is written before the event is removed, so a page closed in
// between leaves it in both places, not in neither. Each outcome, kept or dropped, is reported
// once per store object however many events follow.
void WebEventStore::setAside(uint64_t seq, int status) {
    const std::string line = stored(eventKey(seq));
    std::string kept = stored(kDeadLetterKey);
    // The extra byte is the line break. Without room, storeSet is not called and the lines already
    // kept stay untouched.
    const bool room = kept.size() + line.size() + 1 <= kMaxDeadLetterBytes;
    const bool saved = room && storeSet(kDeadLetterKey, (kept + line + "\n").c_str());
    const std::string refused =
        "analytics: the collector refused an event as malformed (" + std::to_string(status) + ")";
    if (saved && !deadLetterReported_) {
        deadLetterReported_ = true;
        problems_.push_back(refused + "; it is kept in the page's storage under \"" + std::string(kDeadLetterKey) +
                            "\" and delivery goes on");
    } else if (!saved && !droppedReported_) {
        droppedReported_ = true;
        problems_.push_back(refused + ", and the page's storage has no room to keep it under \"" +
                            std::string(kDeadLetterKey) + "\"; it is dropped and delivery goes on");
    }
    storeRemove(eventKey(seq).c_str());
    if (seq == first_) {
        first_ = seq + 1;
        storeSet("pawmend.events.first", std::to_string(first_).c_str());
    }
}

// Hands out one line per call, oldest first; the caller repeats until it gets "".
std::string WebEventStore::takeProblem() {
    if (problems_.empty()) return "";
    std::string line = std::move(problems_.front());
    problems_.erase(problems_.begin());
    return line;
}

}  // namespace engine
#endif
