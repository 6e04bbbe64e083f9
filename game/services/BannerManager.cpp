/*
 * Holds one banner view for the scene. Start initializes the ads SDK before it requests the
 * banner, and each request builds a fresh view and starts loading it.
 */
#include "game/services/BannerManager.h"

#include "engine/platform/ads/AdsConfig.h"
#include "engine/platform/ads/BannerView.h"
#include "engine/platform/ads/MobileAds.h"

BannerManager* BannerManager::Instance = nullptr;

BannerManager::BannerManager() = default;

BannerManager::~BannerManager() {
    // Another manager may have taken over Instance in its own Awake; clearing it unconditionally
    // would lose that one.
    if (Instance == this) Instance = nullptr;
}

void BannerManager::Awake() { Instance = this; }

void BannerManager::Start() {
    eng::ads::MobileAds::Initialize(eng::ads::AdsConfig::Get().appId);
    RequestBanner();
}

void BannerManager::RequestBanner() {
    bannerView = std::make_unique<eng::ads::BannerView>(eng::ads::AdsConfig::Get().bannerAdUnitId,
                                                        eng::ads::AdSize{kBannerWidth, kBannerHeight},
                                                        eng::ads::AdPosition::Top);
    bannerView->LoadAd(eng::ads::AdRequest{});
}

void BannerManager::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
}
