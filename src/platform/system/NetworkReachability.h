#pragma once
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability {
    None,          // no network
    LocalNetwork,  // a non-loopback interface is up (in the browser: the browser says it is online)
};

std::string_view networkReachabilityName(NetworkReachability reachability);  // "none", "local network"

// What the system reports about one interface address.
struct NetworkInterfaceState {
    bool up = false;       // administratively up
    bool running = false;  // has a carrier
    bool loopback = false;
    bool hasIpAddress = false;  // an IPv4 or IPv6 address (not just a link-layer entry)
};

// LocalNetwork when some interface is up and running, not loopback, with an IP address.
NetworkReachability reachabilityOf(const std::vector<NetworkInterfaceState>& interfaces);

// Asks the system now: getifaddrs natively, navigator.onLine in the browser.
NetworkReachability networkReachability();

}  // namespace engine
