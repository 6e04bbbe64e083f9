#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// One address of a network interface, as the system lists them.
struct NetworkInterface {
    enum class Family { Other, IPv4, IPv6 };
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    Family family = Family::Other;
    std::array<std::uint8_t, 16> address{};  // IPv4 in the first 4 bytes
};

// Whether the machine is probably connected: some interface that is up, running and not
// loopback carries an address that is not loopback, link-local or unspecified. No packet
// is sent, so it proves a link rather than a route to the internet.
class Network {
public:
    using InterfaceSource = std::function<std::vector<NetworkInterface>()>;

    static bool IsReachable();
    static bool HasUsableInterface(std::span<const NetworkInterface> interfaces);
    // The system's list (getifaddrs).
    static std::vector<NetworkInterface> SystemInterfaces();
    // Replaces where IsReachable gets its list (tests); an empty source restores the system's.
    // Returns the previous source.
    static InterfaceSource SetInterfaceSource(InterfaceSource source);
    // A source that gives the same answer whatever this machine's network: one made-up interface
    // on a public address (online), or none. Bots, replays and tests use it so a run repeats.
    static InterfaceSource FixedSource(bool online);
    // `inner`'s list (the system's when empty) while `wanted` holds, else none: the desktop
    // game is offline for its ads and its network check unless the player asks for the ads.
    static InterfaceSource OnlyWhen(std::function<bool()> wanted, InterfaceSource inner = {});
};

}  // namespace eng
