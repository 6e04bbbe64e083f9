/*
 * Decides whether the machine looks connected by looking through a list of interface addresses for
 * one that could carry traffic. The list comes from one replaceable process-wide source, or from
 * the system when that source is empty. Sources are plain functions called afresh on each query,
 * so they can wrap one another and their answer can change between calls.
 */
#include "engine/platform/Network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

#include <cstring>

namespace eng {

namespace {
Network::InterfaceSource& Source() {
    static Network::InterfaceSource source;
    return source;
}

// Looks at the address alone; the up, running and loopback flags are checked by
// HasUsableInterface.
bool UsableAddress(const NetworkInterface& i) {
    const auto& a = i.address;
    switch (i.family) {
        case NetworkInterface::Family::IPv4:
            if (a[0] == 127 || a[0] == 0) return false;  // loopback, unspecified
            return !(a[0] == 169 && a[1] == 254);        // link-local
        case NetworkInterface::Family::IPv6: {
            // The mask keeps the top two bits of the second byte, so fe80 to febf match (0xbf &
            // 0xc0 is 0x80) and fec0 does not.
            if (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) return false;  // fe80::/10 link-local
            bool zeroPrefix = true;
            for (int b = 0; b < 15; ++b) zeroPrefix = zeroPrefix && a[b] == 0;
            return !(zeroPrefix && (a[15] == 0 || a[15] == 1));  // :: and ::1
        }
        case NetworkInterface::Family::Other:
            return false;
    }
    return false;
}
}  // namespace

bool Network::HasUsableInterface(std::span<const NetworkInterface> interfaces) {
    for (const auto& i : interfaces)
        if (i.up && i.running && !i.loopback && UsableAddress(i)) return true;
    return false;
}

std::vector<NetworkInterface> Network::SystemInterfaces() {
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces, only whether the browser is online: one made-up interface
    // stands for that.
    return FixedSource(EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0)();
#else
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which IsReachable reports as offline.
    if (getifaddrs(&list) != 0) return out;
    // The system gives one entry per address, so an interface with both IPv4 and IPv6 appears
    // twice.
    for (ifaddrs* p = list; p; p = p->ifa_next) {
        NetworkInterface i;
        i.name = p->ifa_name ? p->ifa_name : "";
        i.up = p->ifa_flags & IFF_UP;
        i.running = p->ifa_flags & IFF_RUNNING;
        i.loopback = p->ifa_flags & IFF_LOOPBACK;
        // An entry may have no address at all; it then keeps the family Other and never counts as
        // usable.
        if (p->ifa_addr && p->ifa_addr->sa_family == AF_INET) {
            i.family = NetworkInterface::Family::IPv4;
            std::memcpy(i.address.data(), &reinterpret_cast<sockaddr_in*>(p->ifa_addr)->sin_addr, 4);
        } else if (p->ifa_addr && p->ifa_addr->sa_family == AF_INET6) {
            i.family = NetworkInterface::Family::IPv6;
            std::memcpy(i.address.data(), &reinterpret_cast<sockaddr_in6*>(p->ifa_addr)->sin6_addr, 16);
        }
        out.push_back(std::move(i));
    }
    freeifaddrs(list);
    return out;
#endif
}

bool Network::IsReachable() {
    auto list = Source() ? Source()() : SystemInterfaces();
    return HasUsableInterface(list);
}

Network::InterfaceSource Network::SetInterfaceSource(InterfaceSource source) {
    // After the swap the parameter holds the previous source, which a caller can hand back later
    // to restore it.
    std::swap(Source(), source);
    return source;
}

Network::InterfaceSource Network::FixedSource(bool online) {
    return [online] {
        std::vector<NetworkInterface> list;
        if (online) {
            NetworkInterface link;
            link.name = "fixed0";
            link.up = link.running = true;
            link.family = NetworkInterface::Family::IPv4;
            link.address = {192, 0, 2, 1};
            list.push_back(std::move(link));
        }
        return list;
    };
}

Network::InterfaceSource Network::OnlyWhen(std::function<bool()> wanted, InterfaceSource inner) {
    return [wanted = std::move(wanted), inner = std::move(inner)] {
        // Asked on each query, so a change of the player's choice takes effect at the next check.
        if (!wanted()) return std::vector<NetworkInterface>();
        return inner ? inner() : SystemInterfaces();
    };
}

}  // namespace eng
