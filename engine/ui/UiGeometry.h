#pragma once
#include "engine/core/Math.h"

namespace eng {

// Maps canvas units (origin lower-left, y up) to output pixels (origin top-left, y down) or
// to any other axis-aligned space: p' = p * scale + offset, per axis. A negative scale.y
// turns y up into y down.
struct UiAffine {
    Vec2 scale{1, 1};
    Vec2 offset{};

    constexpr Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    constexpr Vec2 Inverse(Vec2 q) const {
        return {scale.x != 0 ? (q.x - offset.x) / scale.x : 0, scale.y != 0 ? (q.y - offset.y) / scale.y : 0};
    }
    // First `inner`, then this.
    constexpr UiAffine Then(const UiAffine& inner) const {
        return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
                {inner.offset.x * scale.x + offset.x, inner.offset.y * scale.y + offset.y}};
    }
    // A canvas rectangle (lower-left corner) as a device rectangle (top-left corner).
    Rect ApplyRect(const Rect& r) const {
        Vec2 a = Apply({r.x, r.y});
        Vec2 b = Apply({r.x + r.w, r.y + r.h});
        float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
        float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Intersection of two rectangles of the same space (empty gives w or h 0).
inline Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    float x1 = (a.x + a.w) < (b.x + b.w) ? a.x + a.w : b.x + b.w;
    float y1 = (a.y + a.h) < (b.y + b.h) ? a.y + a.h : b.y + b.h;
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

}  // namespace eng
