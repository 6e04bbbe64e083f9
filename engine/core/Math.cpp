#include "engine/core/Math.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Applied z first, then x, then y, the usual order for Euler angles in editors of this kind.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    if (xDeg == 0 && yDeg == 0 && std::isfinite(zDeg)) {
        // A turn about z alone, as every animated bone and spinning item gives: the product
        // below with two identities, to the bit (the + 0 turns a -0 into 0 as the sums there do).
        const float hz = zDeg * kDegToRad * 0.5f;
        return {0, 0, std::sin(hz) + 0.0f, std::cos(hz)};
    }
    const float hx = xDeg * kDegToRad * 0.5f, hy = yDeg * kDegToRad * 0.5f, hz = zDeg * kDegToRad * 0.5f;
    const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

float Quat::EulerZ() const {
    const float deg = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    // A half turn comes back as -180 give or take float noise; report it as +180.
    return deg <= -179.999f ? deg + 360.0f : deg;
}

Quat Quat::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(n > 0)) return {};
    return {x / n, y / n, z / n, w / n};
}

}  // namespace eng
