#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Rigidbody2D;
}  // namespace eng

// A plank of a siege tower. Disabled in the scene; when the tower breaks apart and enables it,
// the plank is thrown off with a random push and a spin, falls through everything and is
// gone 1.75 s later.
class WoodController : public eng::Component {
public:
    static constexpr float kRemoveDelay = 1.75f;

    WoodController();
    void Start() override;
    // Scheduled by name.
    void Deactive();

    // ---- Scene values: the ranges of the push (an impulse) and the spin (a torque) ----
    float minForceX = -1;
    float maxForceX = 1;
    float minForceY = 1;
    float maxForceY = 2;
    float torque = 0;

    eng::Rigidbody2D* rigidBody = nullptr;
    eng::Animator* anim = nullptr;
};
