#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/ads/MobileAds.h"
#include "game/level/LevelManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/services/BannerManager.h"
#include "game/services/InterstitialManager.h"
#include "game/services/NetWorkManager.h"
#include "game/services/RewardManager.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using adstest::AdsSandbox;
using adstest::kLoadSeconds;
using adstest::kVideoSeconds;
using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using Panel = eng::ads::AdScreen::Panel;

// Scenes are numbered one above their level, so index 1 gives level 0 and level 1 would have index
// 2.
constexpr int kKingdomBuildIndex = 1;

// What the kingdom scene holds of the advertising: profile, level manager (level 0), the
// reward manager with its coin offer, the banner and the network check.
struct KingdomOptions {
    bool isRewardCoins = true;
    bool withButton = true;
    std::uint64_t seed = 1;
};

struct Kingdom {
    explicit Kingdom(KingdomOptions o = {})
        : scene(
              [this, o](Scene& s) {
                  s.CreateObject("Constants").AddComponent<Constants>();
                  s.CreateObject("Profile").AddComponent<KnightInfosController>();
                  s.CreateObject("LevelManager").AddComponent<LevelManager>();
                  GameObject& ads = s.CreateObject("Ads");
                  reward = &ads.AddComponent<RewardManager>();
                  reward->isRewardCoins = o.isRewardCoins;
                  if (o.withButton) {
                      button = &s.CreateObject("BtnGetCoins");
                      // Starts hidden, so a button found active later was switched on by the
                      // reward manager or by the test itself.
                      button->SetActive(false);
                      reward->btnGetCoins = button;
                  }
                  question = &s.CreateObject("ImgWatchAdBG");
                  question->SetActive(false);
                  reward->imgWatchAdBG = question;
                  banner = &ads.AddComponent<BannerManager>();
                  network = &ads.AddComponent<NetWorkManager>();
              },
              o.seed, kKingdomBuildIndex) {
        // Every test therefore begins one frame in, with the loads requested but far from
        // finished.
        scene.Frame();  // the Starts
    }
    // Until a video has loaded.
    void LoadVideo() { scene.RunSeconds(kLoadSeconds + 0.1f); }

    RewardManager* reward = nullptr;
    BannerManager* banner = nullptr;
    NetWorkManager* network = nullptr;
    GameObject* button = nullptr;
    GameObject* question = nullptr;
    // Must stay the last member: its constructor runs the lambda that fills the pointers above.
    // Declared before them, it would have its work wiped by their nullptr initializers.
    TestScene scene;
};

class AdsManagersTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Runs after the test's scenes are destroyed, so a line logged during their teardown is
        // checked too. A new player's missing save is the one message allowed.
        for (const std::string& line : ads.log.lines()) EXPECT_EQ(line, "File not found.");
    }
    AdsSandbox ads;
};

TEST_F(AdsManagersTest, KingdomVideoGrantsCoinsUpToTheCapAndSavesAtOnce) {
    Kingdom k;
    KnightInfosController& profile = *KnightInfosController::Instance;
    profile.totalCoins = 497000;
    k.LoadVideo();
    ASSERT_TRUE(AdsSandbox::video().IsLoaded());

    // The offer comes only on some visits, so the test switches the button on itself instead of
    // depending on the seed.
    k.button->SetActive(true);
    k.reward->OnButtonGetCoinsPressed();
    EXPECT_FALSE(k.button->activeSelf());
    EXPECT_TRUE(k.question->activeSelf());
    k.reward->OnButtonWatchAdPressed();
    EXPECT_EQ(AdsSandbox::panel(), Panel::RewardedVideo);
    EXPECT_FALSE(k.question->activeSelf());

    // Stops at 1.8 s of the 2 s video, where nothing may be granted yet; the 0.3 s further down
    // carries it to 2.1 s, past the reward.
    k.scene.RunSeconds(kVideoSeconds - 0.2f);
    EXPECT_EQ(profile.totalCoins, 497000);
    EXPECT_EQ(profile_test::Flushed(ads.saves), 0);
    k.scene.RunSeconds(0.3f);
    EXPECT_EQ(profile.totalCoins, 500000);
    EXPECT_EQ(profile_test::Flushed(ads.saves), 1);
    // Reads the save back from disk, so the coins are proven in the file and not just in the live
    // profile.
    auto saved = SaveLoadSystem::LoadGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->totalCoins, 500000);

    // Closing after the reward grants nothing more, and a fresh video comes for next time.
    AdsSandbox::runtime().ClosePanel();
    k.scene.Frame();
    EXPECT_EQ(profile.totalCoins, 500000);
    EXPECT_EQ(profile_test::Flushed(ads.saves), 1);
    EXPECT_FALSE(AdsSandbox::video().IsLoaded());
    k.LoadVideo();
    EXPECT_TRUE(AdsSandbox::video().IsLoaded());
}

TEST_F(AdsManagersTest, KingdomVideoClosedEarlyGrantsNothingAndHidesTheQuestion) {
    Kingdom k;
    const int coins = KnightInfosController::Instance->totalCoins;
    k.LoadVideo();
    k.reward->OnButtonGetCoinsPressed();
    k.reward->ShowAd();
    ASSERT_EQ(AdsSandbox::panel(), Panel::RewardedVideo);
    k.scene.RunSeconds(kVideoSeconds / 2);
    AdsSandbox::runtime().ClosePanel();
    // After closing at 1 s, two more seconds cover both the moment the reward would have come and
    // the one-second reload checked below.
    k.scene.RunSeconds(kVideoSeconds);
    EXPECT_EQ(KnightInfosController::Instance->totalCoins, coins);
    EXPECT_EQ(profile_test::Flushed(ads.saves), 0);
    EXPECT_FALSE(k.question->activeSelf());
    // Reloaded after the close.
    EXPECT_TRUE(AdsSandbox::video().IsLoaded());
}

TEST_F(AdsManagersTest, VideoThatHasNotLoadedIsNotShown) {
    Kingdom k;
    // Only the constructor's single frame has passed, so the one-second load cannot be done. The
    // question must close even though no video follows.
    k.reward->OnButtonGetCoinsPressed();
    k.reward->OnButtonWatchAdPressed();  // the load is still under way
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);
    EXPECT_FALSE(k.question->activeSelf());

    k.reward->OnButtonGetCoinsPressed();
    k.reward->OnButtonCancelPressed();
    EXPECT_FALSE(k.question->activeSelf());
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);

    // Offline, no video ever loads.
    ads.online = false;
    k.reward->RequestRewardBasedVideo();
    k.LoadVideo();
    k.reward->ShowAd();
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);
}

TEST_F(AdsManagersTest, CoinOfferComesOnAboutFortyPercentOfVisitsOneSecondIn) {
    struct Case {
        const char* name;
        KingdomOptions options;
        bool online;
        bool offered;
    } const cases[] = {
        {"everything there", {}, true, true},
        {"offline", {}, false, false},
        {"no button", {.withButton = false}, true, false},
        {"not a coin scene", {.isRewardCoins = false}, true, false},
    };
    constexpr int kVisits = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the kingdom is built, because the network manager takes its flag only at the
        // start.
        ads.online = c.online;
        int offers = 0;
        for (int seed = 1; seed <= kVisits; ++seed) {
            KingdomOptions o = c.options;
            o.seed = static_cast<std::uint64_t>(seed);
            Kingdom k(o);
            // With the constructor's frame this makes 58, about 0.97 s at 60 frames a second; the
            // three frames below bring it to 61, just past the second.
            k.scene.RunFrames(57);  // just before 1 s
            if (k.button) {
                EXPECT_FALSE(k.button->activeSelf());
            }
            k.scene.RunFrames(3);
            if (k.button && k.button->activeSelf()) ++offers;
        }
        if (c.offered) {
            // At 40 percent, 100 visits give 40 offers on average with a standard deviation of
            // about 4.9, so 25 to 55 leaves some three deviations on either side. Narrower bounds
            // could fail merely from a change in the order of random draws.
            EXPECT_GE(offers, 25);
            EXPECT_LE(offers, 55);
        } else {
            EXPECT_EQ(offers, 0);
        }
    }
}

TEST_F(AdsManagersTest, BannerAtTheTopUntilDestroyed) {
    Kingdom k;
    EXPECT_TRUE(eng::ads::MobileAds::initialized());
    EXPECT_EQ(AdsSandbox::runtime().screen().bannerCount, 0);  // still loading
    k.scene.RunSeconds(kLoadSeconds + 0.1f);
    const eng::ads::AdScreen& screen = AdsSandbox::runtime().screen();
    ASSERT_EQ(screen.bannerCount, 1);
    EXPECT_EQ(screen.banners[0].size, (eng::ads::AdSize{350, 50}));
    EXPECT_EQ(screen.banners[0].position, eng::ads::AdPosition::Top);
    EXPECT_EQ(*screen.banners[0].adUnitId, "test-banner");

    k.banner->DestroyBanner();
    EXPECT_EQ(AdsSandbox::runtime().screen().bannerCount, 0);
    k.banner->DestroyBanner();  // nothing left to destroy
    // Three seconds is well over a load time, so a banner requested again after the destroy would
    // have appeared by now.
    k.scene.RunSeconds(3);
    EXPECT_EQ(AdsSandbox::runtime().screen().bannerCount, 0);
}

TEST_F(AdsManagersTest, InterstitialShowsOnlyOnceLoadedAndNeverAfterDestroy) {
    InterstitialManager* im = nullptr;
    TestScene t([&](Scene& s) { im = &s.CreateObject("Ads").AddComponent<InterstitialManager>(); }, 1, 7);
    t.Frame();
    // Asked for before the load is done, it must show nothing; the test has to ask again once the
    // second has passed.
    im->ShowAd();
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);
    t.RunSeconds(kLoadSeconds + 0.1f);
    im->ShowAd();
    EXPECT_EQ(AdsSandbox::panel(), Panel::Interstitial);
    AdsSandbox::runtime().ClosePanel();
    // Not requested again: one interstitial per level.
    t.RunSeconds(kLoadSeconds + 0.1f);
    im->ShowAd();
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);

    im->RequestInterstitial();
    t.RunSeconds(kLoadSeconds + 0.1f);
    // Destroyed after it has loaded, so the empty panel below comes from the destroy and not from
    // an unfinished load.
    im->DestroyInterstitial();
    im->ShowAd();
    EXPECT_EQ(AdsSandbox::panel(), Panel::None);
    // A second destroy, with nothing left to release, must be harmless.
    im->DestroyInterstitial();
}

TEST_F(AdsManagersTest, NetworkFlagIsTakenOnceAtTheStart) {
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "online at start" : "offline at start");
        ads.online = atStart;
        Kingdom k;
        EXPECT_EQ(NetWorkManager::Instance, k.network);
        EXPECT_EQ(k.network->IsNetworkAvailable(), atStart);
        // The network flips under a running scene, and the manager must go on giving its first
        // answer.
        ads.online = !atStart;
        k.scene.RunSeconds(2);
        EXPECT_EQ(k.network->IsNetworkAvailable(), atStart);
    }
}

TEST_F(AdsManagersTest, HandlersLeaveWithTheirScene) {
    {
        Kingdom k;
        // The video object is a single shared instance that outlives the scene, so each scene's
        // handlers must be taken off it again.
        EXPECT_EQ(AdsSandbox::video().OnAdRewarded.handlerCount(), 1);
        EXPECT_EQ(AdsSandbox::video().OnAdClosed.handlerCount(), 1);
        k.LoadVideo();
        k.reward->ShowAd();
        // Leaves the block halfway through the video, so the scene is destroyed with the reward
        // still to come.
        k.scene.RunSeconds(kVideoSeconds / 2);
    }
    EXPECT_EQ(AdsSandbox::video().OnAdRewarded.handlerCount(), 0);
    EXPECT_EQ(AdsSandbox::video().OnAdClosed.handlerCount(), 0);
    EXPECT_EQ(RewardManager::Instance, nullptr);
    EXPECT_EQ(BannerManager::Instance, nullptr);
    EXPECT_EQ(NetWorkManager::Instance, nullptr);
    // A video still running when the scene went finishes into nobody.
    AdsSandbox::runtime().Tick(kVideoSeconds);
    AdsSandbox::runtime().ClosePanel();
    // Delivers the events still queued. A handler left behind would be called here on a destroyed
    // reward manager.
    AdsSandbox::runtime().Dispatch();
}

}  // namespace
