#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

// A line (or, with wrapWidth > 0, a wrapped block) of DejaVu Sans drawn into a sprite on the
// sprite store's device, sharp at the display scale. Sizes are in reference pixels. Empty when
// the device shows no pixels or the font cannot be opened (logged once).
Sprite MakeTextSprite(std::string_view utf8, float sizeReference, Color color, float wrapWidth = 0);

}  // namespace eng
