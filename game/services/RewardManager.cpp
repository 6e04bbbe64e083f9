/*
 * Drives the shared rewarded video and turns its events into either a level's revive or the
 * kingdom's coins. Start subscribes to the events before it requests the first video. InLevel is
 * asked again as each event arrives, and its answer picks the branch.
 */
#include "game/services/RewardManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Network.h"
#include "engine/platform/ads/AdsConfig.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/RewardBasedVideoAd.h"
#include "game/profile/KnightInfosController.h"

RewardManager* RewardManager::Instance = nullptr;

RewardManager::RewardManager() {
    // Invoke in Start finds the method by this string, so the two spellings must match.
    ExposeMethod("ShowButtonGetCoins", [this] { ShowButtonGetCoins(); });
}

RewardManager::~RewardManager() {
    if (Instance == this) Instance = nullptr;
}

void RewardManager::Awake() { Instance = this; }

void RewardManager::Start() {
    eng::ads::MobileAds::Initialize(eng::ads::AdsConfig::Get().appId);

    rewardBasedVideo = &eng::ads::RewardBasedVideoAd::Instance();
    // Old subscriptions go first: with two sets alive, one watched video would pay 6000 coins
    // twice.
    subscriptions.clear();
    subscriptions.push_back(rewardBasedVideo->OnAdRewarded.Subscribe(
        [this](eng::ads::RewardBasedVideoAd& s, const eng::ads::Reward& a) {
            HandleRewardBasedVideoRewarded(s, a);
        }));
    subscriptions.push_back(rewardBasedVideo->OnAdClosed.Subscribe(
        [this](eng::ads::RewardBasedVideoAd& s, const eng::ads::EventArgs& a) {
            HandleRewardBasedVideoClosed(s, a);
        }));

    RequestRewardBasedVideo();

    // The draw comes last so that scenes without the offer leave the random sequence alone.
    if (eng::Network::IsReachable() && btnGetCoins && isRewardCoins &&
        eng::Random::Range(0.0f, 1.0f) < kCoinOfferChance)
        Invoke("ShowButtonGetCoins", kCoinOfferDelay);
}

void RewardManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo)
        rewardBasedVideo->LoadAd(eng::ads::AdRequest{}, eng::ads::AdsConfig::Get().rewardedAdUnitId);
}

void RewardManager::ShowAd() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

bool RewardManager::IsShowing() const { return rewardBasedVideo && rewardBasedVideo->isShowing(); }

void RewardManager::ShowButtonGetCoins() {
    if (btnGetCoins) btnGetCoins->SetActive(true);
}

void RewardManager::OnButtonGetCoinsPressed() {
    if (btnGetCoins) btnGetCoins->SetActive(false);
    if (imgWatchAdBG) imgWatchAdBG->SetActive(true);
}

void RewardManager::OnButtonWatchAdPressed() {
    // ShowAd does nothing when no video has loaded; the question closes either way.
    ShowAd();
    HideQuestion();
}

void RewardManager::OnButtonCancelPressed() { HideQuestion(); }

// An unset inBattle counts as no battle, so the video then pays coins.
bool RewardManager::InLevel() const { return inBattle && inBattle(); }

void RewardManager::HideQuestion() {
    if (imgWatchAdBG) imgWatchAdBG->SetActive(false);
}

void RewardManager::HandleRewardBasedVideoRewarded(eng::ads::RewardBasedVideoAd&, const eng::ads::Reward&) {
    // In a battle the reward goes to the level's callback alone; no coins are added and nothing is
    // saved here.
    if (InLevel()) {
        if (onRevive) onRevive();
        return;
    }
    if (KnightInfosController* profile = KnightInfosController::Instance) {
        profile->AddCoins(kRewardCoins);
        // Saving right after the coins are added keeps the reward from depending on some later
        // save.
        profile->SaveGame();
    }
    HideQuestion();
}

void RewardManager::HandleRewardBasedVideoClosed(eng::ads::RewardBasedVideoAd&, const eng::ads::EventArgs&) {
    if (!InLevel())
        HideQuestion();
    else if (onReviveClosed)
        onReviveClosed();
    // Requested in both cases, since the video just closed is used up.
    RequestRewardBasedVideo();
}
