#pragma once
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace eng {

// Where a transform puts a sprite: its pivot's world position, signed x and y scale and the
// angle in degrees (counter-clockwise), taken from the whole parent chain. Under an odd number
// of mirrorings a child's own turn shows the other way round, as it does on screen.
struct SpritePlacement {
    Vec2 position;
    Vec2 scale{1, 1};
    float angleDeg = 0;
};
SpritePlacement PlaceSprite(const Transform& t);

// Draws `sprite` with its pivot at world `position`, scaled (a negative scale mirrors),
// rotated counter-clockwise by `angleDeg` about the pivot. Skips what the view cannot see.
void DrawWorldSprite(RenderDevice& device, const CameraView& view, const Sprite& sprite, Vec2 position,
                     Vec2 scale, float angleDeg, Color tint, bool flipX = false, bool flipY = false);

}  // namespace eng
