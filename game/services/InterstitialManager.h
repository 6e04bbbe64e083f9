#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace eng::ads {
class InterstitialAd;
}

// The full-screen advertisement of a level, shown a while after a win.
class InterstitialManager : public eng::Component {
public:
    // The live interstitial manager; set in Awake.
    static InterstitialManager* Instance;

    InterstitialManager();
    ~InterstitialManager() override;
    void Awake() override;
    // Initializes the SDK and starts loading the interstitial.
    void Start() override;

    void RequestInterstitial();
    // Shows the interstitial if it has loaded; otherwise nothing.
    void ShowAd();
    // Destroys it, if there is one (the level is being left).
    void DestroyInterstitial();
    // The interstitial is on the screen.
    bool IsShowing() const;

private:
    std::unique_ptr<eng::ads::InterstitialAd> interstitial;
};
