/*
 * Turns a sprite's world placement into at most one device draw call. PlaceSprite reads the
 * placement from a transform; DrawWorldSprite moves from pivot to box centre, converts to pixels
 * and drops what is tiny or out of view.
 */
#include "engine/render/SpriteDraw.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

SpritePlacement PlaceSprite(const Transform& t) {
    const WorldPlacement w = t.placement();
    return {w.position, w.scale, w.angleDeg};
}

void DrawWorldSprite(RenderDevice& device, const CameraView& view, const Sprite& sprite, Vec2 position,
                     Vec2 scale, float angleDeg, Color tint, bool flipX, bool flipY) {
    const Texture* tex = sprite.texture();
    if (!tex || tint.a <= 0) return;
    Vec2 ws = sprite.worldSize();
    Vec2 pivot = sprite.pivot();
    // From pivot to centre: a pivot of (0.5, 0) on a sprite 2 units high gives (0, 1). The signed
    // scale puts the centre on the mirrored side.
    Vec2 offset{(0.5f - pivot.x) * ws.x * scale.x, (0.5f - pivot.y) * ws.y * scale.y};
    if (angleDeg != 0) {
        float rad = angleDeg * kPi / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }
    Vec2 center = view.WorldToScreen(position + offset);
    Vec2 size{std::fabs(ws.x * scale.x) * view.pixelsPerUnit, std::fabs(ws.y * scale.y) * view.pixelsPerUnit};
    if (size.x < 0.01f || size.y < 0.01f) return;
    // Half the diagonal covers the box at any angle: 60 x 80 pixels reach 50.
    float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
    if (center.x + reach < 0 || center.y + reach < 0 || center.x - reach > view.output.x ||
        center.y - reach > view.output.y)
        return;
    // Sizes are positive by now, so a negative scale becomes a flip; together with a requested
    // flip it cancels out.
    device.DrawTexture(*tex, nullptr, center, size, angleDeg, flipX != (scale.x < 0), flipY != (scale.y < 0),
                       tint);
}

}  // namespace eng
