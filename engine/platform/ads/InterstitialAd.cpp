/*
 * Takes a full-screen ad from loaded to showing to closed and turns the runtime's callbacks into
 * queued events.
 */
#include "engine/platform/ads/InterstitialAd.h"

namespace eng::ads {

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {
    AdsRuntime::Get().AttachToActiveScene();
}

void InterstitialAd::LoadAd(const AdRequest&) {
    // A request made while the ad is on screen is dropped, not kept for later.
    if (!showing_) StartLoad(adUnitId_);
}

void InterstitialAd::Show() {
    // IsLoaded must be tested first, since OpenPanel puts the panel up. If another panel is open
    // the load is not used up, and Show can be tried again.
    if (!IsLoaded() || !AdsRuntime::Get().OpenPanel(*this, AdScreen::Panel::Interstitial, 0)) return;
    ConsumeLoad();
    showing_ = true;
    Post([this] { OnAdOpening.Invoke(*this, {}); });
}

void InterstitialAd::Destroy() {
    if (destroyed()) return;
    showing_ = false;
    MarkDestroyed();
}

void InterstitialAd::LoadFinished(bool ok, const std::string& message) {
    if (ok)
        OnAdLoaded.Invoke(*this, {});
    else
        OnAdFailedToLoad.Invoke(*this, {message});
}

void InterstitialAd::PanelClosed() {
    showing_ = false;
    Post([this] { OnAdClosed.Invoke(*this, {}); });
}

}  // namespace eng::ads
