/*
 * Registers the named scene "ads", whose mode string picks the panel to show over a plain
 * backdrop. The scene's driver starts a load of each kind of ad, then checks every frame whether
 * the chosen one is ready. A mode other than "interstitial" or "rewarded" opens no panel and
 * leaves just the banner.
 */
#include "engine/platform/ads/AdsPreview.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NamedScenes.h"
#include "engine/platform/ads/AdsConfig.h"
#include "engine/platform/ads/BannerView.h"
#include "engine/platform/ads/InterstitialAd.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/RewardBasedVideoAd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

namespace eng::ads {

namespace {
// Loads every kind of ad at start and shows the chosen panel as soon as it has loaded.
class AdsPreviewDriver : public Component {
public:
    explicit AdsPreviewDriver(std::string mode) : mode_(std::move(mode)) {}
    void Start() override {
        const AdsConfig& c = AdsConfig::Get();
        // Has to come before the loads: without an application identifier StartLoad fails them at
        // once.
        MobileAds::Initialize(c.appId);
        banner_ = std::make_unique<BannerView>(c.bannerAdUnitId, AdSize{350, 50}, AdPosition::Top);
        banner_->LoadAd({});
        interstitial_ = std::make_unique<InterstitialAd>(c.interstitialAdUnitId);
        interstitial_->LoadAd({});
        RewardBasedVideoAd::Instance().LoadAd({}, c.rewardedAdUnitId);
    }
    void Update() override {
        // Show uses up the load, so IsLoaded turns false and the panel does not open again after
        // it is closed.
        if (mode_ == "interstitial" && interstitial_->IsLoaded()) interstitial_->Show();
        if (mode_ == "rewarded" && RewardBasedVideoAd::Instance().IsLoaded())
            RewardBasedVideoAd::Instance().Show();
    }

private:
    std::string mode_;
    // These two ads leave the runtime when the driver is destroyed; the rewarded video is a
    // process-wide object and stays.
    std::unique_ptr<BannerView> banner_;
    std::unique_ptr<InterstitialAd> interstitial_;
};
}  // namespace

void RegisterAdsPreviewScenes() {
    NamedScenes::Register(
        "ads", "the ads stand-in: ads/banner, ads/interstitial, ads/rewarded",
        [](Scene& s, std::string_view mode) {
            Canvas& c = CreateCanvas(s, "Backdrop");
            CreateImage(c.gameObject(), "Sky", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, {0.45f, 0.7f, 0.9f, 1});
            CreateImage(c.gameObject(), "Ground", {{0.5f, 0}, {0, 0}, {1920, 300}}, {0.3f, 0.6f, 0.25f, 1});
            s.CreateObject("AdsPreview").AddComponent<AdsPreviewDriver>(std::string(mode));
        });
}

}  // namespace eng::ads
