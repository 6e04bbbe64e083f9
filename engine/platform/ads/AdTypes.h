#pragma once
#include <string>

namespace eng::ads {

// What the game passes to and gets from the advertising SDK.

// A request for an ad. The game always sends the default: no targeting, no extras.
struct AdRequest {};

// A banner's size in points of the 1280 x 720 logical screen (the window at its default size).
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

struct EventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;
};

// What a finished rewarded video grants (the game reads neither field).
struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace eng::ads
