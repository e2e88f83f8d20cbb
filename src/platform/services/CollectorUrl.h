#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A collector's address, "http://[user[:password]@]host[:port][/path][?query]", taken apart for
// the HTTP client. It may carry credentials, so it is a secret: never logged or shown.
struct CollectorUrl {
    std::string host;
    int port = 80;
    std::string target = "/";  // path and query, with spaces and other bytes outside ASCII %-encoded
    std::string user;
    std::string password;
};

// None unless `text` is of that form: plain http (no TLS here), a host name of letters, digits,
// '.' and '-' or an IPv6 address in brackets, a port from 1 to 65535, no fragment and no control
// characters.
std::optional<CollectorUrl> parseCollectorUrl(std::string_view text);

// A path on the page's own server, "/path[?query]" (the browser's collector: the server there
// forwards to the column store with credentials the page never holds). The host stays empty. None
// unless it starts with one '/' (not "//", which names another host) and holds no fragment or
// control character.
std::optional<CollectorUrl> parseCollectorPath(std::string_view text);

}  // namespace engine
