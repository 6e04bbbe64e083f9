/*
 * Loads one full-screen ad at Start, once the SDK is initialized, and holds it until ShowAd is
 * called.
 */
#include "game/services/InterstitialManager.h"

#include "engine/platform/ads/AdsConfig.h"
#include "engine/platform/ads/InterstitialAd.h"
#include "engine/platform/ads/MobileAds.h"

InterstitialManager* InterstitialManager::Instance = nullptr;

InterstitialManager::InterstitialManager() = default;

InterstitialManager::~InterstitialManager() {
    if (Instance == this) Instance = nullptr;
}

void InterstitialManager::Awake() { Instance = this; }

void InterstitialManager::Start() {
    eng::ads::MobileAds::Initialize(eng::ads::AdsConfig::Get().appId);
    RequestInterstitial();
}

void InterstitialManager::RequestInterstitial() {
    // Assigning the new ad deletes the object held before, so a pointer to the old one must not be
    // kept.
    interstitial =
        std::make_unique<eng::ads::InterstitialAd>(eng::ads::AdsConfig::Get().interstitialAdUnitId);
    interstitial->LoadAd(eng::ads::AdRequest{});
}

void InterstitialManager::ShowAd() {
    // A call that comes before loading has finished is dropped, not queued.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

bool InterstitialManager::IsShowing() const { return interstitial && interstitial->isShowing(); }

void InterstitialManager::DestroyInterstitial() {
    if (interstitial) interstitial->Destroy();
}
