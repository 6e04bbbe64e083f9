#pragma once
#include "engine/core/Component.h"

namespace eng {

// Clips the drawing and the touches of its subtree to its own rectangle (scroll areas).
class RectMask2D : public Component {};

}  // namespace eng
