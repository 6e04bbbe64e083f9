#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace eng::ads {
class BannerView;
}

// The kingdom's banner advertisement across the top of the screen. The stage map releases
// it before a level loads.
class BannerManager : public eng::Component {
public:
    static constexpr int kBannerWidth = 350;
    static constexpr int kBannerHeight = 50;

    // The live banner manager; set in Awake.
    static BannerManager* Instance;

    BannerManager();
    ~BannerManager() override;
    void Awake() override;
    // Initializes the SDK and asks for the banner.
    void Start() override;

    // A new banner at the top, loading with a default request.
    void RequestBanner();
    // Hides and destroys the banner, if there is one.
    void DestroyBanner();

private:
    std::unique_ptr<eng::ads::BannerView> bannerView;
};
