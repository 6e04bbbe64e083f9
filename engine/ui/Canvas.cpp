/*
 * Keeps one list of live canvases across scenes and maps canvas units to output pixels, either
 * fitted to the output or through the camera. Awake registers the canvas for drawing, Update
 * passes input on to the scene's UiSystem, and Draw has that system draw the tree. A world canvas
 * first stores the current camera mapping there.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

// Input reaches handlers before any game Update of the frame.
Canvas::Canvas() {
    SetExecutionOrder(-10000);
    Registry().push_back(this);
}

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject().parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Rect Canvas::ViewportFor(Vec2 ref, int outputW, int outputH) {
    // Written as a negated test so that NaN also falls back to the default size. For 1920 x 1080
    // on a 2400 x 1080 output the scale is min(1.25, 1) = 1, leaving bars 240 pixels wide.
    if (!(ref.x > 0 && ref.y > 0)) ref = {DefaultRootRect().w, DefaultRootRect().h};
    const float s = std::min(outputW / ref.x, outputH / ref.y);
    const float w = ref.x * s, h = ref.y * s;
    return {(outputW - w) * 0.5f, (outputH - h) * 0.5f, w, h};
}

UiAffine Canvas::CanvasToScreen(int outputW, int outputH, const UiAffine& worldToScreen) const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        const Rect vp = ViewportFor(referenceResolution_, outputW, outputH);
        const float s =
            referenceResolution_.x > 0 ? vp.w / referenceResolution_.x : vp.w / DefaultRootRect().w;
        // Canvas y grows upward and output y downward, so y is negated and canvas (0, 0) lands on
        // the viewport's bottom-left corner.
        return {{s, -s}, {vp.x, vp.y + vp.h}};
    }
    const Vec3 pos = transform().position();
    const Vec3 scale = transform().lossyScale();
    // Canvas units -> world units, centred on the object.
    const UiAffine toWorld{
        {scale.x, scale.y},
        {pos.x - referenceResolution_.x * 0.5f * scale.x, pos.y - referenceResolution_.y * 0.5f * scale.y}};
    return worldToScreen.Then(toWorld);
}

void Canvas::Awake() {
    scene().GetSystem<UiSystem>();
    RegisterDrawable(scene());
}

Drawable::Space Canvas::drawSpace() const {
    return renderMode_ == RenderMode::WorldSpace ? Space::kWorld : Space::kScreen;
}

void Canvas::Draw(RenderDevice& device, const DrawContext& ctx) {
    UiSystem& ui = scene().GetSystem<UiSystem>();
    if (renderMode_ == RenderMode::WorldSpace) {
        const CameraView& v = ctx.camera;
        // Puts the camera centre in the middle of the output. With 100 pixels per unit, centre (2,
        // 1) and a 1920 x 1080 output, the offset is (760, 640), so world (2, 1) maps to (960,
        // 540).
        ui.SetWorldToScreen({{v.pixelsPerUnit, -v.pixelsPerUnit},
                             {v.output.x * 0.5f - v.center.x * v.pixelsPerUnit,
                              v.output.y * 0.5f + v.center.y * v.pixelsPerUnit}});
    }
    ui.DrawCanvas(*this, device);
}

void Canvas::Update() { scene().GetSystem<UiSystem>().ProcessInput(); }

}  // namespace eng
