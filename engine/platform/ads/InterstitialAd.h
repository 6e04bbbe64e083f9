#pragma once
#include <string>

#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdTypes.h"
#include "engine/platform/ads/AdsRuntime.h"

namespace eng::ads {

// A full-screen ad with a close button. Shown at most once per load.
class InterstitialAd : public AdObject {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd() override = default;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return !destroyed() && loadState() == LoadState::Loaded; }
    // Shows it if it has loaded and no other ad panel is open; otherwise does nothing.
    void Show();
    // Takes it off the screen without events; every later call does nothing.
    void Destroy();
    bool isShowing() const { return showing_; }
    const std::string& adUnitId() const { return adUnitId_; }

    AdEvent<InterstitialAd, EventArgs> OnAdLoaded;
    AdEvent<InterstitialAd, AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<InterstitialAd, EventArgs> OnAdOpening;
    AdEvent<InterstitialAd, EventArgs> OnAdClosed;

protected:
    void LoadFinished(bool ok, const std::string& message) override;
    void PanelClosed() override;

private:
    std::string adUnitId_;
    bool showing_ = false;
};

}  // namespace eng::ads
