#pragma once
#include <array>

#include "engine/core/Math.h"

namespace eng {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where filling starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: the edge
// midpoint the sweep starts from (Bottom, Right, Top, Left), turning clockwise or not.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// The visible part of a filled rectangle as a triangle fan in unit coordinates
// ((0, 0) lower-left, (1, 1) upper-right): point 0 is the fan's hub, triangles are
// (0, i, i + 1). A bar is a fan of four points; an empty fill has count 0.
// Radial fills sweep angles in unit space, so a quarter fill is a quarter of the area.
struct FillShape {
    std::array<Vec2, 12> points{};
    int count = 0;
    int triangleCount() const { return count >= 3 ? count - 2 : 0; }
};

FillShape MakeLinearFill(FillMethod method, int origin, float amount);
FillShape MakeRadialFill(RadialOrigin origin, bool clockwise, float amount);

}  // namespace eng
