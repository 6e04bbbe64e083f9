#pragma once
#include "engine/core/Component.h"

// A supply the barrel leaves on the ground (object tag "Health" or "Coins"): it lies there for
// disableDuration seconds unless the knight takes it first.
class SelfDisable : public eng::Component {
public:
    static constexpr float kGroundY = -2.835f;

    // Scene content: seconds the supply stays.
    float disableDuration = 10.0f;

    SelfDisable();
    // Shows the supply on the ground at x = posX.
    void ActiveItem(float posX);
    // Scheduled by name.
    void HideItem();
};
