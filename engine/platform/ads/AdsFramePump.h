#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "engine/platform/ads/AdPresenter.h"

namespace eng::ads {

// Drives the ads stand-in from the scene that uses it: ticks the runtime after every frame
// (real frame time, so a paused game still finishes its video) and holds the scene's
// presenter, whose panels die with the scene.
class AdsFramePump : public SceneSystem {
public:
    explicit AdsFramePump(Scene& scene);
    ~AdsFramePump() override;
    void EndFrame() override;
    AdPresenter* presenter() const { return presenter_.get(); }
    Scene& scene() const { return scene_; }

private:
    Scene& scene_;
    std::unique_ptr<AdPresenter> presenter_;
};

}  // namespace eng::ads
