#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/ads/AdEvent.h"

namespace eng {
class GameObject;
}
namespace eng::ads {
class RewardBasedVideoAd;
struct EventArgs;
struct Reward;
}  // namespace eng::ads

// The rewarded video. In a level it is the lose panel's revive; in the kingdom, on about
// 40 % of the visits, a button offers it for coins. A fresh video is requested after every
// close, so the next offer finds one loading or loaded.
class RewardManager : public eng::Component {
public:
    static constexpr int kRewardCoins = 6000;
    static constexpr float kCoinOfferChance = 0.4f;
    static constexpr float kCoinOfferDelay = 1.0f;

    // The live reward manager; set in Awake.
    static RewardManager* Instance;

    RewardManager();
    ~RewardManager() override;
    void Awake() override;
    // Initializes the SDK, listens to the video's events, loads a video and maybe schedules
    // the coin offer.
    void Start() override;

    void RequestRewardBasedVideo();
    // Shows the video if one has loaded; otherwise nothing.
    void ShowAd();
    // The video is on the screen (from its start until it is closed, reward or not).
    bool IsShowing() const;
    // Scheduled by name ("ShowButtonGetCoins").
    void ShowButtonGetCoins();

    // Buttons of the kingdom's coin offer.
    void OnButtonGetCoinsPressed();
    void OnButtonWatchAdPressed();
    void OnButtonCancelPressed();

    // The video's events; the SDK delivers them on the main thread.
    void HandleRewardBasedVideoRewarded(eng::ads::RewardBasedVideoAd& sender, const eng::ads::Reward& args);
    void HandleRewardBasedVideoClosed(eng::ads::RewardBasedVideoAd& sender, const eng::ads::EventArgs& args);

    // Scene content: whether this scene offers coins (the kingdom), the offer's button
    // (optional) and its question panel.
    bool isRewardCoins = false;
    eng::GameObject* btnGetCoins = nullptr;
    eng::GameObject* imgWatchAdBG = nullptr;
    // Set by the scene's builder (LevelLinks), so the services need nothing of the level:
    // whether the scene is a battle, and the level's answers to a video watched to its reward
    // and to one closed. Outside a battle the video is the kingdom's coin offer.
    bool (*inBattle)() = nullptr;
    void (*onRevive)() = nullptr;
    void (*onReviveClosed)() = nullptr;

private:
    bool InLevel() const;
    void HideQuestion();

    eng::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    // Keep the handlers subscribed exactly as long as this component lives.
    std::vector<eng::ads::AdSubscription> subscriptions;
};
