#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

// Slides background layers with the camera's horizontal motion: a layer set farther back
// (larger z) follows the camera more closely and so seems to move less. Layers at z = 0 stay.
class ParallaxController : public eng::Component {
public:
    // The layers that move; set in the scene.
    std::vector<eng::Transform*> backgrounds;
    // One per layer, the negated z of each, built before the first frame.
    std::vector<float> parallaxScales;
    // How fast a layer catches up with its goal.
    float smoothing = 1;
    // The main camera's transform, taken when the object is created.
    eng::Transform* cam = nullptr;
    eng::Vec3 previousCamPos{};

    void Awake() override;
    void Start() override;
    void Update() override;
};
