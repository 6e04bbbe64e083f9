#pragma once
#include <array>
#include <string>

#include "engine/platform/ads/AdTypes.h"

namespace eng::ads {

// What the ads stand-in has on screen right now.
struct AdScreen {
    static constexpr int kMaxBanners = 4;
    struct Banner {
        AdSize size;
        AdPosition position = AdPosition::Top;
        const std::string* adUnitId = nullptr;
    };
    enum class Panel { None, Interstitial, RewardedVideo };

    std::array<Banner, kMaxBanners> banners{};
    int bannerCount = 0;
    Panel panel = Panel::None;
    float secondsLeft = 0;   // rewarded video: until the reward
    float totalSeconds = 0;  // rewarded video: its whole length
    bool rewardEarned = false;
};

// Puts the ads on screen. The stand-in calls Present after every change and once per frame
// while anything shows; a panel's close control calls AdsRuntime::Get().ClosePanel().
// One presenter serves one scene (panels are scene objects) and is made for each scene
// that uses the SDK.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Present(const AdScreen& screen) = 0;
};

}  // namespace eng::ads
