/*
 * Drives the ads layer inside a simulated scene and compares the events it reports as whole lists,
 * so order and duplicates count as much as presence. The fixture resets the shared runtime, sets a
 * test configuration, starts a scene whose watcher subscribes to the rewarded video, and only then
 * initializes the SDK. Loads and showings advance as the tests step frames or seconds, and events
 * arrive in those steps, not inside the calls that cause them. The runtime and the rewarded video
 * outlive a scene, so teardown resets the runtime and puts the reachability probe back. The final
 * test needs no scene and checks the JSON configuration parser.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TestScene.h"
#include "engine/platform/ads/AdsConfig.h"
#include "engine/platform/ads/AdsFramePump.h"
#include "engine/platform/ads/AdsRuntime.h"
#include "engine/platform/ads/BannerView.h"
#include "engine/platform/ads/InterstitialAd.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/RewardBasedVideoAd.h"
#include "engine/platform/ads/UiAdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace eng::ads {
namespace {

// Written as the game's reward manager would: subscribes in Start, keeps the subscriptions.
class VideoWatcher : public Component {
public:
    void Start() override {
        auto& v = RewardBasedVideoAd::Instance();
        // The handlers capture this, so they must not outlive the component. Holding the
        // subscriptions in subs_ ties them to its lifetime, and dropping a returned subscription
        // would end it at once.
        subs_.push_back(v.OnAdLoaded.Subscribe([this](auto&, auto&) { Note("loaded"); }));
        subs_.push_back(v.OnAdFailedToLoad.Subscribe(
            [this](auto&, const AdFailedToLoadEventArgs& a) { Note("failed: " + a.message); }));
        subs_.push_back(v.OnAdOpening.Subscribe([this](auto&, auto&) { Note("opening"); }));
        subs_.push_back(
            v.OnAdRewarded.Subscribe([this](auto&, const Reward& r) { Note("rewarded " + r.type); }));
        subs_.push_back(v.OnAdClosed.Subscribe([this](auto&, auto&) {
            Note("closed");
            // Asks for the next video from inside the closed callback, so the ad must accept a new
            // load while it is still delivering an event.
            if (reloadOnClose) RewardBasedVideoAd::Instance().LoadAd({}, AdsConfig::Get().rewardedAdUnitId);
        }));
    }
    void Note(std::string e) {
        events.push_back(std::move(e));
        // Once an event arrives on another thread the flag stays false, so one check at the end of
        // a test covers the events before it.
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    }
    std::vector<std::string> events;
    bool reloadOnClose = false;
    bool onMainThread = true;
    // Taken when the component is constructed, which the fixture does on the test's own thread.
    std::thread::id mainThread = std::this_thread::get_id();

private:
    std::vector<AdSubscription> subs_;
};

// The durations set the waits used below: a load takes 1 second, so tests step 1.05 to see it
// finished and 0.9 to see it pending, and the reward falls due after 3 seconds of showing.
AdsConfig TestConfig() {
    AdsConfig c;
    c.appId = "test-app";
    c.bannerAdUnitId = "test-banner";
    c.interstitialAdUnitId = "test-interstitial";
    c.rewardedAdUnitId = "test-rewarded";
    c.loadSeconds = 1.0f;
    c.rewardedVideoSeconds = 3.0f;
    c.rewardType = "coins";
    return c;
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdsRuntime::Get().Reset();
        AdsConfig::Set(TestConfig());
        // The probe reads online_ through this at each call, so a test can go offline midway by
        // changing the field.
        previousReach_ = AdsRuntime::Get().SetReachability([this] { return online_; });
        scene_ = std::make_unique<TestScene>(
            [](Scene& s) { s.CreateObject("Rewards").AddComponent<VideoWatcher>(); });
        // The watcher must have run Start before any ad activity, or it would miss the first
        // events.
        scene_->Frame();  // Start
        MobileAds::Initialize("test-app");
    }
    void TearDown() override {
        // The scene goes first, which ends the watcher's subscriptions before the runtime is
        // reset.
        scene_.reset();
        AdsRuntime::Get().Reset();
        // The installed probe points into this fixture, so it has to be replaced before the
        // fixture is destroyed.
        AdsRuntime::Get().SetReachability(previousReach_);
    }
    VideoWatcher& watcher() { return scene_->Get<VideoWatcher>(); }
    RewardBasedVideoAd& video() { return RewardBasedVideoAd::Instance(); }
    // Looks the pump up in the current scene at each call, so it stays correct after a test swaps
    // scene_. The cast is unchecked and holds only while the pump's presenter is a UiAdPresenter.
    UiAdPresenter& presenter() {
        auto* pump = scene_->scene().FindSystem<AdsFramePump>();
        EXPECT_TRUE(pump);
        return *static_cast<UiAdPresenter*>(pump->presenter());
    }
    // Leaves the video ready to show and "loaded" as an entry in the watcher's list, which is why
    // the expected lists below begin with it.
    void LoadVideo() {
        video().LoadAd({}, "test-rewarded");
        scene_->RunSeconds(1.05f);
        ASSERT_TRUE(video().IsLoaded());
    }
    using Events = std::vector<std::string>;

    bool online_ = true;
    std::function<bool()> previousReach_;
    std::unique_ptr<TestScene> scene_;
};

TEST_F(AdsTest, LoadingTakesAMomentAndNeedsTheNetwork) {
    video().LoadAd({}, "test-rewarded");
    EXPECT_FALSE(video().IsLoaded());
    scene_->RunSeconds(0.9f);
    EXPECT_FALSE(video().IsLoaded());  // not loaded yet is a real state
    video().Show();                    // and showing then does nothing
    EXPECT_FALSE(AdsRuntime::Get().panelOpen());
    // Brings the total to 0.9 + 0.15 = 1.05 seconds, just past the 1 second load time.
    scene_->RunSeconds(0.15f);
    EXPECT_TRUE(video().IsLoaded());
    EXPECT_EQ(watcher().events, (Events{"loaded"}));

    online_ = false;
    InterstitialAd interstitial("test-interstitial");
    bool failed = false;
    // The subscription is kept in a local because it has to be alive when the failure is delivered
    // during the frames below.
    auto sub = interstitial.OnAdFailedToLoad.Subscribe(
        [&](auto&, const AdFailedToLoadEventArgs& a) { failed = a.message == "no network"; });
    interstitial.LoadAd({});
    scene_->RunSeconds(1.1f);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(interstitial.IsLoaded());
    interstitial.Show();
    EXPECT_FALSE(AdsRuntime::Get().panelOpen());
}

TEST_F(AdsTest, LoadingBeforeInitializeFails) {
    // The watcher's subscriptions survive this reset, since the failure below still reaches it.
    AdsRuntime::Get().Reset();  // forgets the initialization
    video().LoadAd({}, "test-rewarded");
    // One frame is enough here: this failure does not wait out the load time.
    scene_->Frame();
    EXPECT_EQ(watcher().events, (Events{"failed: the ads SDK is not initialized"}));
}

TEST_F(AdsTest, RewardedThenClosed) {
    LoadVideo();
    watcher().reloadOnClose = true;
    video().Show();
    EXPECT_TRUE(video().isShowing());
    EXPECT_FALSE(video().IsLoaded());  // one load, one showing
    EXPECT_TRUE(presenter().panel()->activeInHierarchy());
    EXPECT_EQ(watcher().events, (Events{"loaded"}));  // nothing fires inside Show itself

    // At 2.5 of 3 seconds, half a second remains and the text says 1, so the countdown rounds up
    // and uses the singular.
    scene_->RunSeconds(2.5f);
    EXPECT_EQ(watcher().events, (Events{"loaded", "opening"}));
    EXPECT_EQ(presenter().countdownText()->text(), "Reward in 1 second");
    // The total is now 3.1 seconds, past the 3 second mark, so the reward is given while the panel
    // is still open.
    scene_->RunSeconds(0.6f);
    EXPECT_EQ(watcher().events, (Events{"loaded", "opening", "rewarded coins"}));
    EXPECT_TRUE(presenter().panel()->activeInHierarchy());  // stays until the player closes it
    EXPECT_EQ(presenter().countdownText()->text(), "Reward earned! Close the video to collect it.");

    ScriptedInput::TapWidget(*presenter().closeButton());
    // The tap is only scripted input, so frames must run before the button reacts and the closed
    // event is delivered.
    scene_->RunFrames(3);
    EXPECT_EQ(watcher().events, (Events{"loaded", "opening", "rewarded coins", "closed"}));
    EXPECT_FALSE(presenter().panel()->activeInHierarchy());
    EXPECT_TRUE(watcher().onMainThread);

    // The handler asked for a fresh video for the next offer.
    scene_->RunSeconds(1.1f);
    // The load began in the closed handler, and the 1.1 seconds since then cover its 1 second.
    EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdsTest, ClosedEarlyReportsOnlyClosed) {
    LoadVideo();
    video().Show();
    scene_->RunSeconds(1.0f);
    AdsRuntime::Get().ClosePanel();
    // Runs well past the moment the reward would have come due (1 + 5 against 3 seconds), so a
    // late reward would show up in the list.
    scene_->RunSeconds(5.0f);
    EXPECT_EQ(watcher().events, (Events{"loaded", "opening", "closed"}));
    EXPECT_FALSE(video().isShowing());
}

TEST_F(AdsTest, ThePanelTakesEveryTouchButItsCloseButton) {
    GameObject& gameUi = CreateCanvas(scene_->scene(), "GameUi").gameObject();
    // The button covers the whole 1920 x 1080 canvas, so any touch the panel let through would
    // count as a click.
    Button& underneath = CreateButton(gameUi, "Attack", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, Color::White());
    int clicks = 0;
    underneath.onClick.AddListener([&] { ++clicks; });
    LoadVideo();
    video().Show();
    ScriptedInput::TapWidget(underneath);  // a touch at its centre lands on the panel
    scene_->RunFrames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(AdsRuntime::Get().panelOpen());
    ScriptedInput::TapWidget(*presenter().closeButton());
    scene_->RunFrames(3);
    EXPECT_FALSE(AdsRuntime::Get().panelOpen());
    ScriptedInput::TapWidget(underneath);
    scene_->RunFrames(3);
    // Exactly one click also proves that the tap on the close button did not pass through to the
    // button beneath it.
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdsTest, InterstitialShowsOncePerLoadAndDestroyEndsItQuietly) {
    InterstitialAd ad("test-interstitial");
    std::vector<std::string> events;
    auto opened = ad.OnAdOpening.Subscribe([&](auto&, auto&) { events.push_back("opening"); });
    auto closed = ad.OnAdClosed.Subscribe([&](auto&, auto&) { events.push_back("closed"); });
    ad.LoadAd({});
    scene_->RunSeconds(1.05f);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_TRUE(ad.isShowing());
    EXPECT_FALSE(ad.IsLoaded());
    // Opening is delivered by this frame. Closing comes after it, so the two events are seen in
    // order.
    scene_->Frame();
    AdsRuntime::Get().ClosePanel();
    scene_->Frame();
    EXPECT_EQ(events, (Events{"opening", "closed"}));
    ad.Show();  // used up
    EXPECT_FALSE(AdsRuntime::Get().panelOpen());

    ad.LoadAd({});
    scene_->RunSeconds(1.05f);
    ad.Show();
    // Destroy follows Show with no frame between them, so the opening event is still pending and
    // has to be dropped along with the panel.
    ad.Destroy();
    scene_->RunFrames(2);
    EXPECT_FALSE(AdsRuntime::Get().panelOpen());
    EXPECT_EQ(events, (Events{"opening", "closed"}));  // neither the new opening nor a close
    // Destroy is final: a later load request never makes the ad ready again.
    ad.LoadAd({});
    scene_->RunSeconds(1.05f);
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(AdsTest, OnlyOnePanelAtATime) {
    InterstitialAd ad("test-interstitial");
    ad.LoadAd({});
    // The 1.05 seconds stepped in here also finish the interstitial's load, which was started just
    // before, so both ads are ready.
    LoadVideo();
    ad.Show();
    // Being refused because another panel is open must not use up the load, unlike a showing that
    // really happens.
    video().Show();
    EXPECT_TRUE(ad.isShowing());
    EXPECT_FALSE(video().isShowing());
    EXPECT_TRUE(video().IsLoaded());  // still there for later
}

TEST_F(AdsTest, BannerStripAtTheTopLoadedHiddenAndDestroyed) {
    BannerView banner("test-banner", {350, 50}, AdPosition::Top);
    int loaded = 0;
    auto sub = banner.OnAdLoaded.Subscribe([&](auto&, auto&) { ++loaded; });
    banner.LoadAd({});
    scene_->Frame();
    EXPECT_FALSE(banner.isVisible());
    scene_->RunSeconds(1.05f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner.isVisible());
    ASSERT_EQ(AdsRuntime::Get().screen().bannerCount, 1);
    // The same strip object is checked through hiding, showing and destroying, so it is switched
    // on and off in place.
    GameObject* strip = presenter().banner(0);
    EXPECT_TRUE(strip->activeInHierarchy());
    // 350 x 50 points of the 1280 x 720 screen, on the 1920 x 1080 canvas, centred at the top.
    Rect r = strip->GetComponent<RectTransform>()->canvasRect();
    // The canvas is 1920 / 1280 = 1.5 times the screen, so 350 x 50 becomes 525 x 75.
    EXPECT_FLOAT_EQ(r.w, 525);
    EXPECT_FLOAT_EQ(r.h, 75);
    EXPECT_FLOAT_EQ(r.x, (1920 - 525) / 2.0f);
    // Canvas y grows upwards, so the top edge of the strip is y + h.
    EXPECT_FLOAT_EQ(r.y + r.h, 1080);

    banner.Hide();
    EXPECT_FALSE(strip->activeInHierarchy());
    banner.Show();
    EXPECT_TRUE(strip->activeInHierarchy());
    banner.Destroy();
    EXPECT_FALSE(strip->activeInHierarchy());
    banner.Show();
    // After Destroy neither Show nor a full load time brings the banner back, and loaded stays at
    // 1.
    banner.LoadAd({});
    scene_->RunSeconds(1.05f);
    EXPECT_FALSE(banner.isVisible());
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdsTest, HandlersOfAGoneSceneAreNotCalled) {
    LoadVideo();
    std::vector<std::string> seen;
    {
        // The subscription ends with this block, before the video is shown, so its handler must
        // stay silent.
        auto sub = video().OnAdOpening.Subscribe([&](auto&, auto&) { seen.push_back("old"); });
    }
    // A new scene: the watcher of the old one is gone with its subscriptions.
    scene_.reset();
    scene_ =
        std::make_unique<TestScene>([](Scene& s) { s.CreateObject("Rewards").AddComponent<VideoWatcher>(); });
    scene_->Frame();
    // The video was loaded under the old scene and is still ready, because the ad does not belong
    // to a scene.
    video().Show();
    scene_->Frame();
    EXPECT_TRUE(seen.empty());
    // The new watcher has no "loaded" entry: it subscribed after that event, and past events are
    // not replayed.
    EXPECT_EQ(watcher().events, (Events{"opening"}));
    EXPECT_TRUE(presenter().panel()->activeInHierarchy());  // the new scene shows the panel
}

// Parses the game's own ads.json first, then broken inputs whose messages must match word for
// word. An empty string counts as missing, an unknown key is an error, and a nested field is named
// by its dotted path.
TEST(AdsConfig, GameConfigurationReadsAndProblemsNameTheField) {
    AdsConfig c;
    std::string error;
    std::ifstream in(std::string(CW_CONTENT_DIR) + "/ads/ads.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(AdsConfig::Parse(text, c, error)) << error;
    EXPECT_FALSE(c.appId.empty());
    EXPECT_FALSE(c.rewardedAdUnitId.empty());
    EXPECT_GT(c.loadSeconds, 0);

    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"appId":"a","bannerAdUnitId":"b","interstitialAdUnitId":"i"})",
         "rewardedAdUnitId: missing (a non-empty string)"},
        {R"({"appId":"","bannerAdUnitId":"b","interstitialAdUnitId":"i","rewardedAdUnitId":"r"})",
         "appId: missing (a non-empty string)"},
        {R"({"appId":"a","bannerAdUnitId":"b","interstitialAdUnitId":"i","rewardedAdUnitId":"r","bannerId":"x"})",
         "bannerId: unknown field"},
        {R"({"appId":"a","bannerAdUnitId":"b","interstitialAdUnitId":"i","rewardedAdUnitId":"r","standIn":{"loadSeconds":-1}})",
         "standIn.loadSeconds: must be a number of seconds from 0 to 600"},
    };
    for (const Case& k : cases) {
        // The same error string is reused for each case, so Parse has to replace the earlier
        // message, not add to it.
        EXPECT_FALSE(AdsConfig::Parse(k.json, c, error)) << k.json;
        EXPECT_EQ(error, k.error);
    }
}

}  // namespace
}  // namespace eng::ads
