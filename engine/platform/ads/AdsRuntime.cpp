/*
 * Simulates the ad SDK: it holds raw pointers to the live ad objects, counts down their loads and
 * the open video, and queues the events that result. Tick works in a fixed order of loads, video,
 * Dispatch and Refresh, so an event raised by a countdown is delivered in the same tick. Refresh
 * collects the visible banners from the objects and hands the screen to the current pump's
 * presenter. One panel at most is open, and panelOwner_ points to its ad meanwhile.
 */
#include "engine/platform/ads/AdsRuntime.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Network.h"
#include "engine/platform/ads/AdsConfig.h"
#include "engine/platform/ads/AdsFramePump.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/UiAdPresenter.h"

namespace eng::ads {

AdObject::AdObject() { AdsRuntime::Get().Register(this); }

// The derived part is already gone here, so Unregister must not call the object's virtual methods;
// it just forgets the pointers.
AdObject::~AdObject() { AdsRuntime::Get().Unregister(this); }

void AdObject::StartLoad(const std::string& adUnitId) {
    // An ad that is already Loaded may load again, and then cannot be shown until the new load
    // ends.
    if (destroyed_ || loadState_ == LoadState::Loading) return;
    AdsRuntime::Get().AttachToActiveScene();
    if (!MobileAds::initialized()) {
        loadState_ = LoadState::Failed;
        // Posted rather than called, so the failure reaches listeners through Dispatch, after
        // LoadAd has returned.
        Post([this] { LoadFinished(false, "the ads SDK is not initialized"); });
        return;
    }
    if (adUnitId.empty()) {
        loadState_ = LoadState::Failed;
        Post([this] { LoadFinished(false, "no ad unit identifier"); });
        return;
    }
    loadState_ = LoadState::Loading;
    loadingUnit_ = adUnitId;
    loadLeft_ = AdsConfig::Get().loadSeconds;
}

void AdObject::Post(std::function<void()> fire) {
    if (!destroyed_) AdsRuntime::Get().Queue(this, std::move(fire));
}

void AdObject::MarkDestroyed() {
    destroyed_ = true;
    loadState_ = LoadState::None;
    auto& rt = AdsRuntime::Get();
    std::erase_if(rt.queue_, [this](const AdsRuntime::Pending& p) { return p.target == this; });
    rt.DropPanel(*this);
    rt.Refresh();
}

AdsRuntime& AdsRuntime::Get() {
    static AdsRuntime runtime;
    return runtime;
}

AdsRuntime::AdsRuntime() {
    // Events come a few at a time; room for them up front keeps a level's frames free of
    // allocations when a load finishes mid-battle.
    queue_.reserve(32);
    delivering_.reserve(32);
    factory_ = [](Scene& scene) -> std::unique_ptr<AdPresenter> {
        return std::make_unique<UiAdPresenter>(scene);
    };
}

void AdsRuntime::Unregister(AdObject* o) {
    std::erase(objects_, o);
    std::erase_if(queue_, [o](const Pending& p) { return p.target == o; });
    // A handler may delete an ad while Dispatch is walking this list, so entries are blanked
    // instead of erased, which keeps the loop's index right.
    for (auto& p : delivering_)
        if (p.target == o) p.target = nullptr;
    if (panelOwner_ == o) DropPanel(*o);
}

void AdsRuntime::Tick(float seconds) {
    for (AdObject* o : objects_) {
        if (o->loadState_ != AdObject::LoadState::Loading) continue;
        // With loadSeconds at 1 and ticks of 0.25 s, the fourth tick brings this to 0 and ends the
        // load.
        o->loadLeft_ -= seconds;
        if (o->loadLeft_ > 0) continue;
        // The network is checked when the load ends, not when it starts.
        bool online = reachable_ ? reachable_() : Network::IsReachable();
        o->loadState_ = online ? AdObject::LoadState::Loaded : AdObject::LoadState::Failed;
        // Short enough to be copied into the event without an allocation.
        static const std::string kOffline = "no network";
        static const std::string kNone;
        // Listeners must not run inside this loop: one that creates or deletes an ad would change
        // objects_ during the iteration.
        o->Post([o, online] { o->LoadFinished(online, online ? kNone : kOffline); });
    }
    if (screen_.panel == AdScreen::Panel::RewardedVideo && !screen_.rewardEarned) {
        screen_.secondsLeft = std::max(0.0f, screen_.secondsLeft - seconds);
        if (screen_.secondsLeft <= 0) {
            // The flag also ends the countdown branch above, so one panel raises its reward once.
            screen_.rewardEarned = true;
            panelOwner_->PanelRewardEarned();
        }
    }
    Dispatch();
    Refresh();
}

void AdsRuntime::Dispatch() {
    // Handlers may post more events (a reload after "closed"); those wait for the next frame.
    delivering_.swap(queue_);
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        auto fire = std::move(delivering_[i].fire);
        if (delivering_[i].target && fire) fire();
    }
    // clear keeps the capacity, so the two vectors hold on to their reserved room as they trade
    // places.
    delivering_.clear();
}

bool AdsRuntime::OpenPanel(AdObject& owner, AdScreen::Panel kind, float seconds) {
    if (panelOpen()) return false;
    panelOwner_ = &owner;
    screen_.panel = kind;
    screen_.totalSeconds = seconds;
    screen_.secondsLeft = seconds;
    screen_.rewardEarned = false;
    AttachToActiveScene();
    Refresh();
    return true;
}

void AdsRuntime::ClosePanel() {
    if (!panelOpen()) return;
    AdObject* owner = panelOwner_;
    // The panel is already marked closed when the owner is told, so panelOpen is false inside
    // PanelClosed.
    panelOwner_ = nullptr;
    screen_.panel = AdScreen::Panel::None;
    owner->PanelClosed();
    Refresh();
}

void AdsRuntime::DropPanel(const AdObject& owner) {
    // Lets an ad be destroyed without taking down a panel that belongs to another.
    if (panelOwner_ != &owner) return;
    panelOwner_ = nullptr;
    screen_.panel = AdScreen::Panel::None;
}

void AdsRuntime::AttachToActiveScene() {
    Scene* scene = Engine::scene();
    // Does nothing without an active scene; starting a load or opening a panel tries again.
    if (scene && !scene->FindSystem<AdsFramePump>()) scene->GetSystem<AdsFramePump>();
}

void AdsRuntime::Refresh() {
    screen_.bannerCount = 0;
    // Objects are visited in the order they were created, so with four banners visible a fifth,
    // newer one is left out.
    for (const AdObject* o : objects_)
        if (screen_.bannerCount < AdScreen::kMaxBanners) o->AddBanner(screen_);
    if (pump_ && pump_->presenter()) pump_->presenter()->Present(screen_);
}

AdsRuntime::PresenterFactory AdsRuntime::SetPresenterFactory(PresenterFactory factory) {
    // Used by pumps made from now on; a scene that already has its pump keeps its presenter.
    std::swap(factory_, factory);
    return factory;
}

std::function<bool()> AdsRuntime::SetReachability(std::function<bool()> reachable) {
    std::swap(reachable_, reachable);
    return reachable;
}

void AdsRuntime::Reset() {
    if (panelOwner_) panelOwner_->PanelClosed();  // lets the owner forget it was showing
    // Cleared after PanelClosed, because that call queues a "closed" event that must not survive
    // the reset.
    queue_.clear();
    panelOwner_ = nullptr;
    screen_ = AdScreen{};
    for (AdObject* o : objects_) o->loadState_ = AdObject::LoadState::None;
    MobileAds::Reset();
}

}  // namespace eng::ads
