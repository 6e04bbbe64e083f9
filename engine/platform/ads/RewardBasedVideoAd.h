#pragma once
#include <string>

#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdTypes.h"
#include "engine/platform/ads/AdsRuntime.h"

namespace eng::ads {

// The SDK's one rewarded-video object. Once loaded, Show plays the video: a panel that counts
// down, then reports "rewarded"; closing it reports "closed", so closing before the end
// reports only "closed". Each load is shown at most once; load again for the next offer.
class RewardBasedVideoAd : public AdObject {
public:
    static RewardBasedVideoAd& Instance();

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loadState() == LoadState::Loaded; }
    // Shows the video if one has loaded and no other ad panel is open; otherwise does nothing.
    void Show();
    bool isShowing() const { return showing_; }

    AdEvent<RewardBasedVideoAd, EventArgs> OnAdLoaded;
    AdEvent<RewardBasedVideoAd, AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<RewardBasedVideoAd, EventArgs> OnAdOpening;
    AdEvent<RewardBasedVideoAd, EventArgs> OnAdStarted;
    AdEvent<RewardBasedVideoAd, Reward> OnAdRewarded;
    AdEvent<RewardBasedVideoAd, EventArgs> OnAdClosed;

protected:
    void LoadFinished(bool ok, const std::string& message) override;
    void PanelRewardEarned() override;
    void PanelClosed() override;

private:
    RewardBasedVideoAd() = default;
    bool showing_ = false;
    // The reward on its way to OnAdRewarded: held here, the posted event stays small enough
    // not to allocate in the frame the video ends.
    Reward reward_;
};

}  // namespace eng::ads
