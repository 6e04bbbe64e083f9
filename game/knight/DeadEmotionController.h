#pragma once
#include "engine/core/Component.h"

// The skull over a fallen knight: it keeps rising while shown.
class DeadEmotionController : public eng::Component {
public:
    void Update() override;

    // World units per second.
    float speed = 0.5f;
};
