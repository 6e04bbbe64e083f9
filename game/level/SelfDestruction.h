#pragma once
#include "engine/core/Component.h"

// Removes its object from the scene `aliveTime` seconds after the object's first frame.
class SelfDestruction : public eng::Component {
public:
    // Seconds before the object is destroyed; set in the scene.
    float aliveTime = 1.0f;

    SelfDestruction();
    explicit SelfDestruction(float aliveTime);
    void Start() override;

private:
    void DestroySelf();
};
