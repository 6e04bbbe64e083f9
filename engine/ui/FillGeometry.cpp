#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

// Where a ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the unit square.
Vec2 EdgePoint(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double k = 0.5 / std::max(std::fabs(c), std::fabs(s));
    return {static_cast<float>(0.5 + c * k), static_cast<float>(0.5 + s * k)};
}
}  // namespace

FillShape MakeLinearFill(FillMethod method, int origin, float amount) {
    FillShape f;
    const float a = Clamp01(amount);
    if (a <= 0) return f;
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (method == FillMethod::Horizontal) {
        if (origin == 0)
            x1 = a;
        else
            x0 = 1 - a;
    } else {
        if (origin == 0)
            y1 = a;
        else
            y0 = 1 - a;
    }
    f.points[0] = {x0, y0};
    f.points[1] = {x1, y0};
    f.points[2] = {x1, y1};
    f.points[3] = {x0, y1};
    f.count = 4;
    return f;
}

FillShape MakeRadialFill(RadialOrigin origin, bool clockwise, float amount) {
    FillShape f;
    const float a = Clamp01(amount);
    if (a <= 0) return f;
    constexpr double kPi = std::numbers::pi;
    // Start directions: bottom points down, right points right, top up, left left.
    static constexpr double kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const double start = kStart[static_cast<int>(origin) & 3];
    const double dir = clockwise ? -1.0 : 1.0;
    const double sweep = 2 * kPi * a;

    f.points[0] = {0.5f, 0.5f};
    f.points[1] = EdgePoint(start);
    f.count = 2;
    // Corners sit at 45 + 90k degrees; the sweep adds each one it passes, in order.
    double rel = 0;  // angle of the next corner after start, along the sweep
    {
        // First corner strictly after `start` in the sweep direction.
        const double q = kPi / 2;
        const double offset = kPi / 4;
        const double t = (start - offset) / q;
        const double n = clockwise ? std::ceil(t - 1e-9) - 1 : std::floor(t + 1e-9) + 1;
        rel = (offset + n * q - start) * dir;  // > 0
    }
    for (; rel < sweep - 1e-9 && f.count < static_cast<int>(f.points.size()) - 1; rel += kPi / 2)
        f.points[static_cast<std::size_t>(f.count++)] = EdgePoint(start + dir * rel);
    f.points[static_cast<std::size_t>(f.count++)] = EdgePoint(start + dir * sweep);
    return f;
}

}  // namespace eng
