/*
 * Keeps one banner's visibility state and lets the runtime pull it: a successful load, Show and
 * Hide each call Refresh, which calls back into AddBanner.
 */
#include "engine/platform/ads/BannerView.h"

namespace eng::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
    AdsRuntime::Get().AttachToActiveScene();
}

void BannerView::LoadAd(const AdRequest&) { StartLoad(adUnitId_); }

void BannerView::Show() {
    if (destroyed()) return;
    hidden_ = false;
    AdsRuntime::Get().Refresh();
}

void BannerView::Hide() {
    if (destroyed()) return;
    hidden_ = true;
    AdsRuntime::Get().Refresh();
}

void BannerView::Destroy() {
    if (!destroyed()) MarkDestroyed();
}

void BannerView::LoadFinished(bool ok, const std::string& message) {
    if (ok) {
        everLoaded_ = true;
        // Comes before the event, so the screen has been rebuilt by the time listeners run.
        AdsRuntime::Get().Refresh();
        OnAdLoaded.Invoke(*this, {});
    } else {
        OnAdFailedToLoad.Invoke(*this, {message});
    }
}

bool BannerView::AddBanner(AdScreen& screen) const {
    if (!isVisible() || screen.bannerCount >= AdScreen::kMaxBanners) return false;
    // The screen gets a pointer to adUnitId_, not a copy, so the entry is good only while this
    // banner lives.
    screen.banners[screen.bannerCount++] = {size_, position_, &adUnitId_};
    return true;
}

}  // namespace eng::ads
