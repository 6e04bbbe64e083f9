/*
 * Builds one hidden set of widgets for a scene, then shows, places and rewrites them from the
 * AdScreen passed to Present. The constructor must fill the countdown strings before Build, which
 * measures them to reserve text space. Present remembers the panel kind and second it last showed,
 * so a repeated frame does not set the same texts again. Input goes the other way: the close
 * button calls the runtime, and the result comes back with a later Present.
 */
#include "engine/platform/ads/UiAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/ads/AdsRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace eng::ads {

namespace {
constexpr Color kShade{0.02f, 0.03f, 0.06f, 0.88f};
constexpr Color kCard{0.96f, 0.95f, 0.91f, 1};
constexpr Color kInk{0.12f, 0.13f, 0.18f, 1};
constexpr Color kBanner{0.13f, 0.2f, 0.36f, 1};
constexpr Color kBadge{0.98f, 0.78f, 0.2f, 1};
constexpr Color kAccent{0.85f, 0.3f, 0.22f, 1};
constexpr const char* kRewardedTitle = "Rewarded video";
constexpr const char* kInterstitialTitle = "Advertisement";
constexpr const char* kRewardedBody = "Watch the whole video to earn your reward.";
constexpr const char* kInterstitialBody = "A word from our sponsors.\nClose to carry on playing.";
}  // namespace

UiAdPresenter::UiAdPresenter(Scene& scene) : scene_(scene) {
    countdownTexts_[0] = "Reward earned! Close the video to collect it.";
    // The index is the number of whole seconds left, from 1 ("Reward in 1 second") to 60, the last
    // of the 61 entries. Slot 0 holds the earned message instead.
    for (int s = 1; s < int(countdownTexts_.size()); ++s)
        countdownTexts_[s] = "Reward in " + std::to_string(s) + (s == 1 ? " second" : " seconds");
    // Built hidden with the scene's first ad object, so the first interstitial of a level
    // creates nothing mid-battle.
    Build();
}

void UiAdPresenter::Build() {
    canvas_ = &CreateCanvas(scene_, "AdsOverlay", kSortingOrder);
    GameObject& root = canvas_->gameObject();

    for (int i = 0; i < AdScreen::kMaxBanners; ++i) {
        // The strip gets an empty placement here because Present sets its anchor and size before
        // switching it on.
        Image& strip = CreateImage(root, "AdBanner" + std::to_string(i), {}, kBanner);
        GameObject& b = strip.gameObject();
        CreateImage(b, "Badge", {{0, 0.5f}, {12, 0}, {54, 36}}, kBadge);
        CreateText(b, "BadgeText", {{0, 0.5f}, {12, 0}, {54, 36}}, "Ad", 24, TextAnchor::MiddleCenter, kInk);
        CreateText(b, "Caption", {{0, 0.5f}, {80, 0}, {440, 60}}, "Castlewatch - test banner", 26,
                   TextAnchor::MiddleLeft);
        b.SetActive(false);
        banners_[i] = &b;
    }

    Image& shade = CreateImage(root, "AdPanel", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, kShade);
    panel_ = &shade.gameObject();
    Image& card = CreateImage(*panel_, "Card", {{0.5f, 0.5f}, {0, 0}, {1200, 720}}, kCard);
    GameObject& c = card.gameObject();
    CreateImage(c, "Header", {{0.5f, 1}, {0, 0}, {1200, 110}}, kAccent);
    title_ = &CreateText(c, "Title", {{0.5f, 1}, {0, -8}, {1000, 100}}, "Advertisement", 56,
                         TextAnchor::MiddleCenter);
    title_->SetFontStyle(FontStyle::Bold);
    body_ =
        &CreateText(c, "Body", {{0.5f, 0.5f}, {0, 60}, {1000, 240}}, "", 40, TextAnchor::MiddleCenter, kInk);
    body_->SetWrap(true);
    countdown_ = &CreateText(c, "Countdown", {{0.5f, 0}, {0, 190}, {1000, 70}}, "", 40,
                             TextAnchor::MiddleCenter, kInk);
    Image& track = CreateImage(c, "ProgressTrack", {{0.5f, 0}, {0, 110}, {900, 36}}, {0.8f, 0.78f, 0.72f, 1});
    progressTrack_ = &track.gameObject();
    progress_ = &CreateImage(*progressTrack_, "Progress", {}, kAccent);
    // Stretched over its track, the bar shows progress by fill amount alone, so its rectangle
    // never has to be resized.
    progress_->gameObject().GetComponent<RectTransform>()->Stretch();
    progress_->SetFilled(FillMethod::Horizontal, int(FillOrigin::Left), true, 0);
    // The texts change while a video plays: room for the longest of each now.
    std::size_t longest = 0;
    for (const std::string& t : countdownTexts_) longest = std::max(longest, t.size());
    countdown_->ReserveText(longest);
    title_->ReserveText(std::max(std::strlen(kRewardedTitle), std::strlen(kInterstitialTitle)));
    body_->ReserveText(std::max(std::strlen(kRewardedBody), std::strlen(kInterstitialBody)));
    close_ = &CreateButton(c, "AdClose", {{1, 1}, {-10, -10}, {90, 90}}, {0.2f, 0.2f, 0.24f, 1}, {}, "X",
                           "AdClose");
    // Captures nothing: the runtime is looked up at the press and decides what closing means for
    // the panel that is open then.
    close_->onClick.AddListener([] { AdsRuntime::Get().ClosePanel(); });
    // The keys reach the close button too: the highlight waits on it, Back presses it.
    auto& scope = panel_->AddComponent<FocusScope>();
    scope.priority = 10;
    scope.back = {close_};
    // A local copy lets the lambda hold the button pointer itself; naming the member there would
    // capture this presenter instead.
    Button* closer = close_;
    scope.initial = [closer] { return closer; };
    panel_->SetActive(false);
}

void UiAdPresenter::Present(const AdScreen& screen) {
    for (int i = 0; i < AdScreen::kMaxBanners; ++i) {
        GameObject* b = banners_[i];
        bool on = i < screen.bannerCount;
        if (on) {
            const auto& banner = screen.banners[i];
            // Banner sizes come in points, and at 1.5 canvas units per point a 320 x 50 banner
            // becomes 480 x 75.
            Vec2 size{banner.size.width * kUnitsPerPoint, banner.size.height * kUnitsPerPoint};
            bool top = banner.position == AdPosition::Top;
            b->GetComponent<RectTransform>()->Place({0.5f, top ? 1.0f : 0.0f}, {0, 0}, size);
        }
        // Compared first so that a banner already in the right state is not switched again each
        // frame.
        if (b->activeSelf() != on) b->SetActive(on);
    }

    bool panelOn = screen.panel != AdScreen::Panel::None;
    if (panel_->activeSelf() != panelOn) panel_->SetActive(panelOn);
    if (!panelOn) {
        // Forgetting the last kind makes the next panel shown set its texts and parts again, even
        // if it is of the same kind.
        shownPanel_ = AdScreen::Panel::None;
        return;
    }
    bool rewarded = screen.panel == AdScreen::Panel::RewardedVideo;
    if (shownPanel_ != screen.panel) {
        shownPanel_ = screen.panel;
        // The countdown index runs from 0 to 60, so -2 matches none of them and the first pass
        // always writes the text.
        shownSecond_ = -2;
        title_->SetText(rewarded ? kRewardedTitle : kInterstitialTitle);
        body_->SetText(rewarded ? kRewardedBody : kInterstitialBody);
        if (countdown_->gameObject().activeSelf() != rewarded) countdown_->gameObject().SetActive(rewarded);
        if (progressTrack_->activeSelf() != rewarded) progressTrack_->SetActive(rewarded);
    }
    // An interstitial has no countdown or bar, and both were switched off when it was first shown.
    if (!rewarded) return;
    // Rounds up, so 4.2 seconds left reads "Reward in 5 seconds". The lower limit of 1 keeps the
    // earned message for rewardEarned alone, even when the time has run down to 0. The upper limit
    // keeps the index inside the array: with 90 seconds left the text stays at 60 until the time
    // falls below that.
    int second = screen.rewardEarned
                     ? 0
                     : std::clamp(int(std::ceil(screen.secondsLeft)), 1, int(countdownTexts_.size()) - 1);
    if (second != shownSecond_) {
        shownSecond_ = second;
        countdown_->SetText(countdownTexts_[second]);
    }
    // The share already played: 12 of 30 seconds left gives 1 - 0.4 = 0.6. A total of 0 cannot be
    // divided by and counts as finished, so the bar is full.
    float done = screen.totalSeconds > 0 ? 1.0f - screen.secondsLeft / screen.totalSeconds : 1.0f;
    progress_->SetFillAmount(std::clamp(done, 0.0f, 1.0f));
}

}  // namespace eng::ads
