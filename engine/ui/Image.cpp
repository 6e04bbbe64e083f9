/*
 * Draws a sprite or a flat colour into the rectangle of the draw context, whole or partly filled.
 * Draw multiplies the colours, fits the sprite's shape if asked, and then takes one of two paths:
 * a plain quad for simple images and full bars, or the polygon from VisibleShape cut into
 * triangles. The vertex and index arrays are members rewritten on each polygon draw, so no buffers
 * are allocated here per frame.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// NaN is tested first because std::clamp would hand it back unchanged: its comparisons with NaN
// are false.
void Image::SetFillAmount(float a) { fillAmount_ = std::isnan(a) ? 0.f : std::clamp(a, 0.f, 1.f); }

void Image::SetFilled(FillMethod method, int origin, bool clockwise, float amount) {
    type_ = Type::Filled;
    fillMethod_ = method;
    fillOrigin_ = origin;
    fillClockwise_ = clockwise;
    SetFillAmount(amount);
}

void Image::SetNativeSize() {
    if (sprite_.empty()) return;
    if (RectTransform* rt = rectTransform()) {
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(sprite_.size());
    }
}

FillShape Image::VisibleShape() const {
    if (type_ == Type::Simple) return MakeLinearFill(FillMethod::Horizontal, 0, 1);
    // The mask wraps the origin into 0 to 3, so 5 reads as 1.
    if (fillMethod_ == FillMethod::Radial360)
        return MakeRadialFill(static_cast<RadialOrigin>(fillOrigin_ & 3), fillClockwise_, fillAmount_);
    return MakeLinearFill(fillMethod_, fillOrigin_, fillAmount_);
}

void Image::Draw(const UiDrawContext& ctx) {
    const Color c = Multiply(Multiply(color(), stateTint()), ctx.tint);
    if (c.a <= 0) return;
    Rect r = ctx.screenRect;
    const Texture* tex = sprite_.texture();
    if (preserveAspect_ && tex) {
        const Vec2 s = sprite_.size();
        if (s.x > 0 && s.y > 0 && r.w > 0 && r.h > 0) {
            // The smaller ratio makes the sprite fit both ways: 200x100 in a 300x300 rectangle
            // gives k = 1.5, so 300x150, placed 75 down.
            const float k = std::min(r.w / s.x, r.h / s.y);
            const float w = s.x * k, h = s.y * k;
            r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
        }
    }
    if (r.w <= 0 || r.h <= 0) return;

    if (type_ == Type::Simple || (fillMethod_ != FillMethod::Radial360 && fillAmount_ >= 1)) {
        if (tex)
            ctx.device.DrawTexture(*tex, nullptr, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w, r.h}, 0, false,
                                   false, c);
        else
            ctx.device.FillRect(r, c);
        return;
    }
    const FillShape shape = VisibleShape();
    if (shape.count < 3) return;
    const std::size_t n = static_cast<std::size_t>(shape.count);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 u = shape.points[i];
        // Unit space is y up; output pixels and texture rows are y down.
        vertices_[i] = {{r.x + u.x * r.w, r.y + (1 - u.y) * r.h}, c, {u.x, 1 - u.y}};
    }
    std::size_t k = 0;
    // The triangles fan out from point 0, as (0,1,2), (0,2,3) and so on, so the shape's points
    // must run in order around its outline.
    for (int t = 0; t < shape.triangleCount(); ++t) {
        indices_[k++] = 0;
        indices_[k++] = t + 1;
        indices_[k++] = t + 2;
    }
    ctx.device.DrawGeometry(tex, std::span<const Vertex2D>(vertices_.data(), n),
                            std::span<const int>(indices_.data(), k));
}

}  // namespace eng
