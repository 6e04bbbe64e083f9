/*
 * Computes where UI objects lie by walking up to the root canvas and laying out each level on the
 * way back down. LocalRect applies anchors, LayOut adds the scale, and FrameOf chains them through
 * the parents. Nothing is cached, so size and canvasRect repeat the walk on each call and reflect
 * the current anchors.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

// With a parent at x 0 and 200 wide, anchors 0.25 and 0.75, size delta -20, pivot 0.5 and no
// offset, the span is 50 to 150, the width 80, the pivot 100 and the left edge 60.
Rect RectTransform::LocalRect(const Rect& parent) const {
    const float ax0 = parent.x + anchorMin_.x * parent.w, ax1 = parent.x + anchorMax_.x * parent.w;
    const float ay0 = parent.y + anchorMin_.y * parent.h, ay1 = parent.y + anchorMax_.y * parent.h;
    const float w = (ax1 - ax0) + sizeDelta_.x;
    const float h = (ay1 - ay0) + sizeDelta_.y;
    const float px = ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x;
    const float py = ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y;
    return {px - w * pivot_.x, py - h * pivot_.y, w, h};
}

RectTransform::Frame RectTransform::Layout(const Rect& parentRect, const UiAffine& parentToCanvas) const {
    Frame f;
    f.rect = LocalRect(parentRect);
    const Vec3 s = transform().localScale();
    if (s.x == 1 && s.y == 1) {
        f.toCanvas = parentToCanvas;
    } else {
        // Scale about the pivot: q -> P + (q - P) * s.
        const Vec2 p{f.rect.x + f.rect.w * pivot_.x, f.rect.y + f.rect.h * pivot_.y};
        // The offset keeps the pivot still: with the pivot at 100 and scale 2 it is -100, so 100
        // stays at 100 and 110 goes to 120.
        const UiAffine local{{s.x, s.y}, {p.x * (1 - s.x), p.y * (1 - s.y)}};
        f.toCanvas = parentToCanvas.Then(local);
    }
    return f;
}

namespace {
// Frame of any object in its canvas: canvases are roots, objects without a RectTransform
// pass their parent's frame on.
RectTransform::Frame FrameOf(const GameObject& o) {
    // Only a root canvas ends the walk; a nested one is laid out like any other object.
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) return {c->rootRect(), {}};
    const GameObject* parent = o.parent();
    RectTransform::Frame pf = parent ? FrameOf(*parent) : RectTransform::Frame{Canvas::DefaultRootRect(), {}};
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return pf;
    return rt->Layout(pf.rect, pf.toCanvas);
}
}  // namespace

RectTransform::Frame RectTransform::ComputeFrame() const { return FrameOf(gameObject()); }

Vec2 RectTransform::size() const {
    const Frame f = ComputeFrame();
    return {f.rect.w, f.rect.h};
}

Rect RectTransform::canvasRect() const {
    const Frame f = ComputeFrame();
    return f.toCanvas.ApplyRect(f.rect);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace eng
