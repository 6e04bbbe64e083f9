#pragma once
#include <array>
#include <string>

#include "engine/platform/ads/AdPresenter.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace eng

namespace eng::ads {

// The stand-in's look on the desktop, built from UI widgets on a canvas above everything
// else in the scene: banners as strips at the top or bottom, the interstitial and the
// rewarded video as full-screen panels that take every touch, with a close button
// (binding "AdClose"). The rewarded video shows its countdown and a progress bar.
class UiAdPresenter : public AdPresenter {
public:
    static constexpr int kSortingOrder = 30000;
    // Points of the 1280 x 720 logical screen to canvas units of the 1920 x 1080 canvas.
    static constexpr float kUnitsPerPoint = 1920.0f / 1280.0f;

    explicit UiAdPresenter(Scene& scene);
    void Present(const AdScreen& screen) override;

    // The widgets, for tests and tools.
    GameObject* panel() const { return panel_; }
    Button* closeButton() const { return close_; }
    GameObject* banner(int i) const { return banners_[i]; }
    const Text* countdownText() const { return countdown_; }

private:
    void Build();

    Scene& scene_;
    Canvas* canvas_ = nullptr;
    std::array<GameObject*, AdScreen::kMaxBanners> banners_{};
    GameObject* panel_ = nullptr;
    Text* title_ = nullptr;
    Text* body_ = nullptr;
    Text* countdown_ = nullptr;
    Image* progress_ = nullptr;
    GameObject* progressTrack_ = nullptr;
    Button* close_ = nullptr;
    std::array<std::string, 61> countdownTexts_;
    int shownSecond_ = -2;
    AdScreen::Panel shownPanel_ = AdScreen::Panel::None;
};

}  // namespace eng::ads
