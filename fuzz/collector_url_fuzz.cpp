// The collector's address comes from the settings file. Whatever it holds, an address (or, in the
// browser, a path on the page's server) taken is one the HTTP client can use as it is: a host of
// the allowed characters, a port in range, and a request target starting with '/' that cannot
// break the request line (no space, no control character, nothing outside ASCII).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/CollectorUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The browser's path form: a target of the same kind, no host, no credentials.
    if (const std::optional<engine::CollectorUrl> path = engine::parseCollectorPath(text)) {
        if (!path->host.empty() || !path->user.empty() || !path->password.empty()) std::abort();
        if (path->target.empty() || path->target.front() != '/' || path->target.starts_with("//")) std::abort();
        for (const char c : path->target) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte <= 0x20 || byte >= 0x7F) std::abort();
        }
    }
    const std::optional<engine::CollectorUrl> url = engine::parseCollectorUrl(text);
    if (!url) return 0;
    if (url->host.empty() || url->port < 1 || url->port > 65535) std::abort();
    if (url->target.empty() || url->target.front() != '/') std::abort();
    for (const char c : url->target) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) std::abort();
    }
    for (const char c : url->host + url->user + url->password) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '/' || c == '@') std::abort();
    }
    return 0;
}
