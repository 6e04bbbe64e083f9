#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

// An axis-aligned box in world space: what a collider covers, and the box a hit effect is
// placed on.
struct Bounds2D {
    Vec2 min{};
    Vec2 max{};

    constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    constexpr Vec2 extents() const { return {(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // The point of the box nearest to p; p itself when it lies inside.
    constexpr Vec2 ClosestPoint(Vec2 p) const {
        return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
    }
};

}  // namespace eng
