#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"

namespace eng {

class Scene;
struct DrawList;

// What a drawable gets each frame besides the device.
struct DrawContext {
    CameraView camera;  // the main camera's view (a default view when there is none)
    bool hasCamera = false;
    float uiScale = 1;  // output pixels per reference pixel
};

// Anything the scene's RenderWorld draws: sprite renderers, particle systems and canvases.
// World drawables are drawn first, through the camera, sorted by drawOrder (sorting order),
// then by depth (larger z is farther, drawn earlier), then by registration. Screen drawables
// follow, over the world, sorted by drawOrder then registration.
class Drawable {
public:
    enum class Space { kWorld, kScreen };

    Drawable() = default;
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;
    virtual ~Drawable();

    virtual Space drawSpace() const = 0;
    virtual int drawOrder() const = 0;
    virtual float drawDepth() const { return 0; }
    // Asked every frame; hidden drawables cost only this call.
    virtual bool drawVisible() const = 0;
    virtual void Draw(RenderDevice& device, const DrawContext& ctx) = 0;

    bool registered() const { return list_ != nullptr; }

protected:
    // Puts this drawable on the scene's draw list (components call it in Awake). Again: no-op.
    void RegisterDrawable(Scene& scene);
    void UnregisterDrawable();

private:
    std::shared_ptr<DrawList> list_;
};

}  // namespace eng
