#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// A bird crossing the kingdom's sky, back and forth between x = -35 and x = 35, at a random
// height. Its x scale gives the way it starts flying (positive: right).
class BirdController : public eng::Component {
public:
    static constexpr float kTurnDistance = 35.0f;
    static constexpr float kMinHeight = -0.55f;
    static constexpr float kMaxHeight = 1.87f;

    // Bird animation (bool parameter "isFlying"); set in the scene.
    eng::Animator* anim = nullptr;
    // Units per second.
    float speed = 1.0f;

    void Start() override;
    void Update() override;
    // Reverses the direction and the facing.
    void TurnAround();
    // One frame of flight along the world x axis.
    void Move();

    bool GetIsDesRight() const { return isDesRight; }

private:
    bool isDesRight = false;
    float desPosX = kTurnDistance;
};
