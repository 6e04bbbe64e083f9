#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ads/AdPresenter.h"

namespace eng {
class Scene;
}

namespace eng::ads {

class AdsFramePump;

// The part every ad object shares: loading with its delay and its outcome, and events that
// wait in the runtime's queue until the frame delivers them.
class AdObject {
public:
    enum class LoadState { None, Loading, Loaded, Failed };

    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;
    LoadState loadState() const { return loadState_; }
    bool destroyed() const { return destroyed_; }

protected:
    AdObject();
    virtual ~AdObject();

    // Starts loading `adUnitId`; the outcome arrives through LoadFinished in a later frame.
    // Ignored while a load is under way or after Destroy.
    void StartLoad(const std::string& adUnitId);
    virtual void LoadFinished(bool ok, const std::string& message) = 0;
    void ConsumeLoad() { loadState_ = LoadState::None; }
    // Queues `fire` for this object's next frame; dropped if the object goes first.
    void Post(std::function<void()> fire);
    // Inert from now on: no loads, no events, off the screen.
    void MarkDestroyed();

    // Panels: the runtime calls these on the panel's owner.
    virtual void PanelRewardEarned() {}
    virtual void PanelClosed() {}
    // Banners report themselves here.
    virtual bool AddBanner(AdScreen&) const { return false; }

private:
    friend class AdsRuntime;
    LoadState loadState_ = LoadState::None;
    float loadLeft_ = 0;
    bool destroyed_ = false;
    std::string loadingUnit_;
};

// The desktop stand-in of the advertising SDK: it keeps the ad objects, runs their loads and
// the rewarded video's countdown on real (unscaled) frame time, and delivers their events in
// the frame, on the main thread. The scene that uses ads gets an AdsFramePump, which ticks
// the runtime at the end of each frame and owns that scene's presenter.
class AdsRuntime {
public:
    static AdsRuntime& Get();

    // Advances loads and the video by `seconds`, delivers queued events, refreshes the screen.
    void Tick(float seconds);
    // Delivers queued events now.
    void Dispatch();

    // The open panel's close control: ends an interstitial or the video (before its reward,
    // the video reports only "closed").
    void ClosePanel();
    const AdScreen& screen() const { return screen_; }

    // Opens a panel for `owner`; false if another panel is open.
    bool OpenPanel(AdObject& owner, AdScreen::Panel kind, float seconds);
    bool panelOpen() const { return screen_.panel != AdScreen::Panel::None; }
    // Takes `owner`'s panel away without its events (the ad was destroyed).
    void DropPanel(const AdObject& owner);

    // Makes sure the active scene has its pump (and so a presenter and a frame tick).
    void AttachToActiveScene();
    // Rebuilds the screen and shows it through the current presenter.
    void Refresh();

    using PresenterFactory = std::function<std::unique_ptr<AdPresenter>(Scene&)>;
    // How each scene's presenter is made (default: UI panels). Returns the previous factory.
    PresenterFactory SetPresenterFactory(PresenterFactory factory);
    // Whether loads succeed: default, the machine has a usable network interface.
    std::function<bool()> SetReachability(std::function<bool()> reachable);

    // Back to a fresh start (tests): no panel, no queued events, SDK not initialized.
    void Reset();

private:
    friend class AdObject;
    friend class AdsFramePump;
    AdsRuntime();
    void Register(AdObject* o) { objects_.push_back(o); }
    void Unregister(AdObject* o);
    void Queue(AdObject* target, std::function<void()> fire) { queue_.push_back({target, std::move(fire)}); }

    struct Pending {
        AdObject* target;
        std::function<void()> fire;
    };
    std::vector<AdObject*> objects_;
    std::vector<Pending> queue_;
    std::vector<Pending> delivering_;
    AdObject* panelOwner_ = nullptr;
    AdScreen screen_;
    AdsFramePump* pump_ = nullptr;
    PresenterFactory factory_;
    std::function<bool()> reachable_;
};

}  // namespace eng::ads
