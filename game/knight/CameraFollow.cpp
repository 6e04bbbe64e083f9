/*
 * Sets the camera's x and y from the target in LateUpdate and keeps its own z; with xMax 5, a
 * target at x 7 leaves it at 5.
 */
#include "game/knight/CameraFollow.h"

#include "engine/core/Transform.h"

namespace {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void CameraFollow::LateUpdate() {
    if (!target) return;
    const eng::Vec3 t = target->position();
    const eng::Vec3 own = transform().position();
    transform().SetPosition({Clamp(t.x, xMin, xMax), Clamp(t.y, yMin, yMax), own.z});
}
