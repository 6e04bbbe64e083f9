/*
 * Turns the runtime's load and panel callbacks into events on one process-wide video object;
 * events for showing, reward and closing are posted, so listeners run when the queue is delivered.
 */
#include "engine/platform/ads/RewardBasedVideoAd.h"

#include "engine/platform/ads/AdsConfig.h"

namespace eng::ads {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd* video = new RewardBasedVideoAd();  // lives as long as the process
    // Runs on every call, not just the first, because a newly active scene needs its own pump.
    AdsRuntime::Get().AttachToActiveScene();
    return *video;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) { StartLoad(adUnitId); }

void RewardBasedVideoAd::Show() {
    const float seconds = AdsConfig::Get().rewardedVideoSeconds;
    if (!IsLoaded() || !AdsRuntime::Get().OpenPanel(*this, AdScreen::Panel::RewardedVideo, seconds)) return;
    // Consumed only after the panel has opened, so a refused Show leaves the loaded video ready
    // for another try.
    ConsumeLoad();
    showing_ = true;
    Post([this] {
        OnAdOpening.Invoke(*this, {});
        OnAdStarted.Invoke(*this, {});
    });
}

void RewardBasedVideoAd::LoadFinished(bool ok, const std::string& message) {
    if (ok)
        OnAdLoaded.Invoke(*this, {});
    else
        OnAdFailedToLoad.Invoke(*this, {message});
}

void RewardBasedVideoAd::PanelRewardEarned() {
    const AdsConfig& c = AdsConfig::Get();
    reward_.type = c.rewardType;
    reward_.amount = c.rewardAmount;
    Post([this] { OnAdRewarded.Invoke(*this, reward_); });
}

void RewardBasedVideoAd::PanelClosed() {
    showing_ = false;
    Post([this] { OnAdClosed.Invoke(*this, {}); });
}

}  // namespace eng::ads
