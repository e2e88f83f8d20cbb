/*
 * Splits a collector address into the parts an HTTP client needs, or gives nothing as soon as one
 * part is not of the accepted form. parseCollectorUrl cuts from the outside in: scheme, authority,
 * user info, port, and what then remains must be a host name. parseCollectorPath has no authority
 * to cut and fills in only the target. Both build that target with requestTarget, so escaping and
 * refusals are the same for either form.
 */
#include "platform/services/CollectorUrl.h"

#include <charconv>

namespace engine {

namespace {

constexpr std::string_view kScheme = "http://";
constexpr size_t kMaxHost = 253;

bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHost) return false;
    if (host.front() == '[') {
        // The shortest bracketed host is `[::]`, four characters.
        if (host.size() < 4 || host.back() != ']') return false;
        return host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.") == std::string_view::npos;
    }
    return host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
               std::string_view::npos &&
           host.front() != '.' && host.front() != '-';
}

bool isUserInfo(std::string_view text) {
    return text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~!$&'()*+,;=%") ==
           std::string_view::npos;
}

// A path and query as a request target: "/" before a bare query, spaces and other bytes outside
// ASCII %-encoded; none with a fragment or a control character.
std::optional<std::string> requestTarget(std::string_view rest) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string target;
    if (rest.empty() || rest.front() == '?') target = "/";
    for (const char c : rest) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '#') return std::nullopt;
        // '%' is not in this list, so text already escaped is not escaped twice: `a b%20c` becomes
        // `a%20b%20c`.
        if (byte == ' ' || byte > 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
            c == '{' || c == '|' || c == '}') {
            target += '%';
            target += kHex[byte >> 4];
            target += kHex[byte & 0xF];
        } else {
            target += c;
        }
    }
    return target;
}

}  // namespace

std::optional<CollectorUrl> parseCollectorUrl(std::string_view text) {
    if (!text.starts_with(kScheme)) return std::nullopt;
    text.remove_prefix(kScheme.size());
    const size_t authorityEnd = text.find_first_of("/?");
    std::string_view authority = text.substr(0, authorityEnd);
    const std::string_view rest =
        authorityEnd == std::string_view::npos ? std::string_view() : text.substr(authorityEnd);
    CollectorUrl url;
    // The last '@' divides; an earlier one stays in the user info, where isUserInfo refuses it.
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view userInfo = authority.substr(0, at);
        authority.remove_prefix(at + 1);
        // Without a colon the whole text is the user, since substr takes npos as "to the end", and
        // the password stays empty.
        const size_t colon = userInfo.find(':');
        url.user = std::string(userInfo.substr(0, colon));
        if (colon != std::string_view::npos) url.password = std::string(userInfo.substr(colon + 1));
        if (url.user.empty() || !isUserInfo(url.user) || !isUserInfo(url.password) ||
            url.password.find(':') != std::string::npos)
            return std::nullopt;
    }
    const size_t portColon = authority.rfind(':');
    const bool bracketed = !authority.empty() && authority.front() == '[';
    // In `[::1]` the last colon lies before the bracket and belongs to the address; in
    // `[::1]:8080` it lies after and starts a port.
    if (portColon != std::string_view::npos && (!bracketed || portColon > authority.rfind(']'))) {
        const std::string_view digits = authority.substr(portColon + 1);
        authority = authority.substr(0, portColon);
        int port = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars reads a minus sign into an int, so the lower bound is needed to refuse `-80`.
        // A colon with nothing after it is refused too, not read as the default port.
        if (digits.empty() || digits.size() > 5 || error != std::errc() || end != digits.data() + digits.size() ||
            port < 1 || port > 65535)
            return std::nullopt;
        url.port = port;
    }
    if (!isHostName(authority)) return std::nullopt;
    // The brackets are only URL syntax: `[::1]` is stored as `::1`.
    url.host = bracketed ? std::string(authority.substr(1, authority.size() - 2)) : std::string(authority);
    std::optional<std::string> target = requestTarget(rest);
    if (!target) return std::nullopt;
    url.target = std::move(*target);
    return url;
}

std::optional<CollectorUrl> parseCollectorPath(std::string_view text) {
    if (!text.starts_with('/') || text.starts_with("//")) return std::nullopt;
    std::optional<std::string> target = requestTarget(text);
    if (!target) return std::nullopt;
    CollectorUrl url;
    // The text names no port, so 0 replaces the struct's default of 80.
    url.port = 0;
    url.target = std::move(*target);
    return url;
}

}  // namespace engine
