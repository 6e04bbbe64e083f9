#pragma once
#include "engine/core/Component.h"

// Spins its object about z: rotateSpeed x 2.5 degrees per game second.
class Rotate : public eng::Component {
public:
    static constexpr float kDegreesPerSpeed = 2.5f;

    // Spin rate factor; set in the scene.
    float rotateSpeed = 0;

    Rotate() = default;
    explicit Rotate(float rotateSpeed_) : rotateSpeed(rotateSpeed_) {}
    void Update() override;
};
