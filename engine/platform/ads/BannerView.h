#pragma once
#include <string>

#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/ads/AdTypes.h"
#include "engine/platform/ads/AdsRuntime.h"

namespace eng::ads {

// A banner: shows itself once loaded (unless hidden), until hidden or destroyed.
class BannerView : public AdObject {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView() override = default;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Takes it off the screen for good; every later call does nothing.
    void Destroy();

    bool isVisible() const { return !destroyed() && !hidden_ && everLoaded_; }
    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    AdEvent<BannerView, EventArgs> OnAdLoaded;
    AdEvent<BannerView, AdFailedToLoadEventArgs> OnAdFailedToLoad;

protected:
    void LoadFinished(bool ok, const std::string& message) override;
    bool AddBanner(AdScreen& screen) const override;

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    bool everLoaded_ = false;  // a reload keeps the old banner up until the new one is in
};

}  // namespace eng::ads
