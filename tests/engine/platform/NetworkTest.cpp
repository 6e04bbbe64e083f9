/*
 * Checks how the engine decides whether the machine is online, from lists of network interfaces.
 * Most of the work is done on hand-built lists passed straight to the decision function, so the
 * results do not depend on the host. Two further tests cover the replaceable source that the
 * reachability query reads and the real list from the system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Network.h"

namespace eng {
namespace {

using Family = NetworkInterface::Family;

// The four bytes fill the front of the 16-byte address and the rest stays zero from the empty
// initializer.
NetworkInterface V4(const char* name, std::array<std::uint8_t, 4> a, bool up = true, bool running = true,
                    bool loopback = false) {
    NetworkInterface i{name, up, running, loopback, Family::IPv4, {}};
    std::copy(a.begin(), a.end(), i.address.begin());
    return i;
}

NetworkInterface V6(const char* name, std::array<std::uint8_t, 16> a, bool loopback = false) {
    return {name, true, true, loopback, Family::IPv6, a};
}

const NetworkInterface kLoV4 = V4("lo", {127, 0, 0, 1}, true, true, true);
const NetworkInterface kLoV6 = V6("lo", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, true);
const NetworkInterface kEthV4 = V4("eth0", {10, 0, 3, 17});
// The leading fe80 marks a link-local address, which works only on the local link and so must not
// count as online.
const NetworkInterface kEthLinkLocalV6 =
    V6("eth0", {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x16, 0x3e, 0xff, 0xfe, 0x12, 0x34, 0x56});
const NetworkInterface kEthGlobalV6 =
    V6("eth0", {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
const NetworkInterface kEthPacket{"eth0", true, true, false, Family::Other, {}};

// An interface counts only if it is up, running, not flagged as loopback, and has an IPv4 or IPv6
// address that is not link-local. The flag decides even when the address itself is routable.
TEST(Network, ReachabilityFromInterfaceLists) {
    struct Case {
        const char* what;
        std::vector<NetworkInterface> list;
        bool online;
    } cases[] = {
        {"nothing at all", {}, false},
        {"loopback only", {kLoV4, kLoV6}, false},
        {"ethernet up and running with IPv4", {kLoV4, kEthPacket, kEthV4}, true},
        {"ethernet with only a link-local IPv6", {kLoV4, kEthPacket, kEthLinkLocalV6}, false},
        {"ethernet with a global IPv6", {kLoV6, kEthGlobalV6}, true},
        {"ethernet down", {V4("eth0", {10, 0, 3, 17}, false, false)}, false},
        {"ethernet up but no carrier", {V4("eth0", {10, 0, 3, 17}, true, false)}, false},
        {"link-local IPv4 (no DHCP answer)", {V4("eth0", {169, 254, 7, 9})}, false},
        {"a loopback-flagged interface with a routable address",
         {V4("lo", {10, 0, 0, 1}, true, true, true)},
         false},
        {"packet-only interfaces", {kEthPacket}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Network::HasUsableInterface(c.list), c.online) << c.what;
}

TEST(Network, IsReachableAsksTheInstalledSource) {
    // Keep the value returned by this first call: it is the original source, while the second call
    // would return the lambda installed here.
    auto previous = Network::SetInterfaceSource([] { return std::vector<NetworkInterface>{kLoV4}; });
    EXPECT_FALSE(Network::IsReachable());
    Network::SetInterfaceSource([] { return std::vector<NetworkInterface>{kLoV4, kEthV4}; });
    EXPECT_TRUE(Network::IsReachable());
    Network::SetInterfaceSource(previous);
}

TEST(Network, SystemListHasTheLoopbackInterface) {
    // Every Linux machine, even an isolated namespace, lists lo.
    bool lo = false;
    for (const auto& i : Network::SystemInterfaces()) lo = lo || i.loopback;
    EXPECT_TRUE(lo);
}

}  // namespace
}  // namespace eng
