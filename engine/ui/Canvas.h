#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

// The root of a UI tree. Its children are laid out in canvas units with (0, 0) at the
// lower-left corner of a referenceResolution-sized rectangle (1920 x 1080 by default).
// A screen canvas is scaled to fit the output and centred, so on a screen of another shape
// it keeps the 16:9 view and leaves bars. A world canvas lives in the scene: its centre sits
// at its Transform position and one canvas unit is lossyScale world units; the camera draws it.
// Disabling the component hides the whole tree and stops it taking touches.
class Canvas : public Component, public Drawable {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    // Higher draws later (on top) and is asked first for touches. World canvases are always
    // below screen canvases.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }

    Rect rootRect() const { return {0, 0, referenceResolution_.x, referenceResolution_.y}; }
    static constexpr Rect DefaultRootRect() { return {0, 0, 1920, 1080}; }
    // No Canvas above it: it is drawn as a tree of its own.
    bool isRootCanvas() const;
    // Drawn at all: enabled and its object active in the hierarchy.
    bool isShown() const { return isActiveAndEnabled(); }

    // Canvas units to output pixels. `worldToScreen` is the camera's mapping of world units
    // to output pixels, used by world canvases.
    UiAffine CanvasToScreen(int outputW, int outputH, const UiAffine& worldToScreen) const;
    // The part of the output a screen canvas covers, in output pixels (device rectangle).
    static Rect ViewportFor(Vec2 referenceResolution, int outputW, int outputH);

    void Awake() override;
    // Hands the frame's queued input to the scene's UI (once per frame, before other Updates).
    void Update() override;

    // Drawn by the scene's RenderWorld: screen canvases over the world, world ones in it.
    Space drawSpace() const override;
    int drawOrder() const override { return sortingOrder_; }
    bool drawVisible() const override { return isShown() && isRootCanvas(); }
    void Draw(RenderDevice& device, const DrawContext& ctx) override;

    // Every live canvas of every scene, in creation order.
    static const std::vector<Canvas*>& All();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution_{1920, 1080};
    int sortingOrder_ = 0;
};

}  // namespace eng
