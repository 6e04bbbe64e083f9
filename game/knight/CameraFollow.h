#pragma once
#include "engine/core/Component.h"

namespace eng {
class Transform;
}

// Keeps the camera on the knight inside a fixed box. Runs after every Update, so it sees the
// knight where this frame left him, and snaps there without easing.
class CameraFollow : public eng::Component {
public:
    // The box the camera's centre may lie in, world units; set in the scene.
    float xMax = 0;
    float yMax = 0;
    float xMin = 0;
    float yMin = 0;
    // What the camera follows (the knight); nothing follows nothing.
    eng::Transform* target = nullptr;

    void LateUpdate() override;
};
