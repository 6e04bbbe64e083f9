#pragma once
#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws `sprite` with its pivot at world `position`, scaled (a negative scale mirrors),
// rotated counter-clockwise by `angleDeg` about the pivot. Skips what the view cannot see.
void DrawWorldSprite(RenderDevice& device, const CameraView& view, const Sprite& sprite, Vec2 position,
                     Vec2 scale, float angleDeg, Color tint, bool flipX = false, bool flipY = false);

}  // namespace eng
