#include "engine/render/SpriteDraw.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

SpritePlacement PlaceSprite(const Transform& t) {
    // Carry the pivot and the sprite's two axes up the chain, exactly as TransformPoint does.
    Vec3 origin{}, ax{1, 0, 0}, ay{0, 1, 0};
    float mirrorX = 1;
    for (const Transform* c = &t; c; c = c->parent()) {
        const Quat q = c->localRotation();
        const Vec3 s = c->localScale();
        origin = c->localPosition() + q * Vec3::Scale(s, origin);
        ax = q * Vec3::Scale(s, ax);
        ay = q * Vec3::Scale(s, ay);
        if (s.x < 0) mirrorX = -mirrorX;
    }
    SpritePlacement out;
    out.position = {origin.x, origin.y};
    if (ax.y == 0 && ay.x == 0) {  // nothing turned: most sprites, no trigonometry needed
        out.scale = {ax.x, ay.y};
        return out;
    }
    // Split the axes into a turn and signed scales, keeping the x scale's sign as lossyScale
    // gives it so an unturned chain draws with the same flips as before.
    const float lenX = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    if (lenX < 1e-6f) {
        out.scale = {0, std::sqrt(ay.x * ay.x + ay.y * ay.y)};
        return out;
    }
    const float angle = std::atan2(mirrorX * ax.y, mirrorX * ax.x);
    const float cs = std::cos(angle), sn = std::sin(angle);
    out.scale = {mirrorX * lenX, -sn * ay.x + cs * ay.y};
    out.angleDeg = angle * 180.0f / kPi;
    return out;
}

void DrawWorldSprite(RenderDevice& device, const CameraView& view, const Sprite& sprite, Vec2 position,
                     Vec2 scale, float angleDeg, Color tint, bool flipX, bool flipY) {
    const Texture* tex = sprite.texture();
    if (!tex || tint.a <= 0) return;
    Vec2 ws = sprite.worldSize();
    Vec2 pivot = sprite.pivot();
    Vec2 offset{(0.5f - pivot.x) * ws.x * scale.x, (0.5f - pivot.y) * ws.y * scale.y};
    if (angleDeg != 0) {
        float rad = angleDeg * kPi / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }
    Vec2 center = view.WorldToScreen(position + offset);
    Vec2 size{std::fabs(ws.x * scale.x) * view.pixelsPerUnit, std::fabs(ws.y * scale.y) * view.pixelsPerUnit};
    if (size.x < 0.01f || size.y < 0.01f) return;
    float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
    if (center.x + reach < 0 || center.y + reach < 0 || center.x - reach > view.output.x ||
        center.y - reach > view.output.y)
        return;
    device.DrawTexture(*tex, nullptr, center, size, angleDeg, flipX != (scale.x < 0), flipY != (scale.y < 0),
                       tint);
}

}  // namespace eng
