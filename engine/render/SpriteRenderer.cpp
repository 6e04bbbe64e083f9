/*
 * Passes a sprite component's state on to DrawWorldSprite, reading the transform at each call, and
 * works out the sprite's unrotated world box.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"

namespace eng {

float SpriteRenderer::drawDepth() const { return transform().position().z; }

Rect SpriteRenderer::bounds() const {
    Vec3 p = transform().position();
    Vec3 s = transform().lossyScale();
    Vec2 ws = sprite_.worldSize();
    Vec2 pivot = sprite_.pivot();
    float w = std::fabs(ws.x * s.x), h = std::fabs(ws.y * s.y);
    // Mirroring swaps the shares on either side of the pivot: with pivot.x 0.25 and w 4, left is
    // p.x - 1, or p.x - 3 when mirrored.
    float left = s.x >= 0 ? p.x - pivot.x * w : p.x - (1 - pivot.x) * w;
    float bottom = s.y >= 0 ? p.y - pivot.y * h : p.y - (1 - pivot.y) * h;
    return {left, bottom, w, h};
}

void SpriteRenderer::Draw(RenderDevice& device, const DrawContext& ctx) {
    const SpritePlacement p = PlaceSprite(transform());
    DrawWorldSprite(device, ctx.camera, sprite_, p.position, p.scale, p.angleDeg, color_, flipX_, flipY_);
}

}  // namespace eng
