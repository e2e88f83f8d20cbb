/*
 * Reduces the system's view of the network to one of two answers, asked afresh on each call.
 * Natively, the flags and address family of each getifaddrs entry are copied into plain states,
 * and a function free of system calls decides. The browser build bypasses that rule. No traffic is
 * sent, so LocalNetwork does not prove that a remote host answers.
 */
#include "platform/system/NetworkReachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine {

std::string_view networkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::None:
            return "none";
        case NetworkReachability::LocalNetwork:
            return "local network";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "none";
}

NetworkReachability reachabilityOf(const std::vector<NetworkInterfaceState>& interfaces) {
    for (const NetworkInterfaceState& state : interfaces) {
        // One entry must pass all four tests. An interface can be listed once per address: its
        // link-layer entry fails on hasIpAddress, its IPv4 entry can still pass.
        if (state.up && state.running && !state.loopback && state.hasIpAddress)
            return NetworkReachability::LocalNetwork;
    }
    return NetworkReachability::None;
}

NetworkReachability networkReachability() {
#ifdef __EMSCRIPTEN__
    // JavaScript, which the C++ formatter would mangle:
    // clang-format off
    const int online = EM_ASM_INT({ return (typeof navigator !== 'undefined' && navigator.onLine) ? 1 : 0; });
    // clang-format on
    return online ? NetworkReachability::LocalNetwork : NetworkReachability::None;
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::None;
    std::vector<NetworkInterfaceState> interfaces;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // ifa_addr may be null for an interface without an address; AF_UNSPEC then leaves
        // hasIpAddress false.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        NetworkInterfaceState state;
        state.up = (entry->ifa_flags & IFF_UP) != 0;
        state.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        state.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        state.hasIpAddress = family == AF_INET || family == AF_INET6;
        interfaces.push_back(state);
    }
    ::freeifaddrs(list);
    return reachabilityOf(interfaces);
#endif
}

}  // namespace engine
