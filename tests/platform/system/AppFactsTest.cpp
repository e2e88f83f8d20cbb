/*
 * Checks two facts the engine reports about its surroundings: the version compiled into the build
 * and whether the machine has a usable local network. The network rule is tested on hand-made
 * interface states, so those results do not depend on the machine. The live query can only be held
 * to giving an answer with a known name.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/system/AppVersion.h"
#include "platform/system/NetworkReachability.h"

namespace {

using engine::NetworkInterfaceState;
using engine::NetworkReachability;

TEST(AppVersion, IsTheProjectVersionFromTheBuild) {
    EXPECT_EQ(engine::appVersion(), PAWMEND_VERSION);
    // regex_match has to cover the whole string, so a version such as "1.2.3-beta" or "1.2" fails.
    EXPECT_TRUE(std::regex_match(std::string(engine::appVersion()), std::regex(R"(\d+\.\d+\.\d+)")));
}

TEST(NetworkReachability, LocalNetworkNeedsAnUpRunningNonLoopbackInterfaceWithAnIpAddress) {
    // The flags read, in order: up, running, loopback, has an IP address. Only ethernet meets the
    // whole rule, and one such interface is enough wherever it stands in the list.
    const NetworkInterfaceState loopback{true, true, true, true};
    const NetworkInterfaceState ethernet{true, true, false, true};
    const NetworkInterfaceState down{false, false, false, true};
    const NetworkInterfaceState noCarrier{true, false, false, true};
    const NetworkInterfaceState linkLayerOnly{true, true, false, false};
    struct Case {
        std::vector<NetworkInterfaceState> interfaces;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {{}, NetworkReachability::None},
        {{loopback}, NetworkReachability::None},
        {{loopback, down, noCarrier, linkLayerOnly}, NetworkReachability::None},
        {{loopback, ethernet}, NetworkReachability::LocalNetwork},
        {{down, linkLayerOnly, ethernet}, NetworkReachability::LocalNetwork},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(engine::reachabilityOf(cases[i].interfaces), cases[i].expected) << "case " << i;
    }
}

TEST(NetworkReachability, AsksTheSystemAndNamesTheAnswer) {
    const NetworkReachability now = engine::networkReachability();  // either answer is right here
    EXPECT_TRUE(engine::networkReachabilityName(now) == "none" ||
                engine::networkReachabilityName(now) == "local network");
    EXPECT_EQ(engine::networkReachabilityName(NetworkReachability::LocalNetwork), "local network");
}

}  // namespace
