#pragma once
#include <string>
#include <string_view>

namespace eng::ads {

// The advertising identifiers (configuration, kept in content/ads/ads.json) and how the
// desktop stand-in behaves.
struct AdsConfig {
    std::string appId;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    // Stand-in only: how long a load takes, how long the rewarded video runs, what it grants.
    float loadSeconds = 1.0f;
    float rewardedVideoSeconds = 5.0f;
    std::string rewardType = "reward";
    double rewardAmount = 1;

    // Parses the file's text. On failure returns false with "<field>: <problem>" in `error`.
    static bool Parse(std::string_view json, AdsConfig& out, std::string& error);
    // The game's configuration, read from content/ads/ads.json the first time; a broken
    // file is logged once, naming the file and field, and leaves the identifiers empty
    // (every load then fails).
    static const AdsConfig& Get();
    // Replaces the game's configuration (tests).
    static void Set(const AdsConfig& config);
};

}  // namespace eng::ads
