#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

// A pet that only keeps up with the knight: it runs after him when he is more than `distance`
// away and stands still otherwise. Pets move along their own line; only x is compared.
//
// The pets' art faces left: a positive x scale faces left, a negative one right.
class FollowerPetController : public eng::Component {
public:
    void Start() override;
    void Update() override;

    // Turns `pet` toward `targetX` and moves it that way by speed times the frame time.
    static void MoveToward(eng::Transform& pet, float targetX, float speed);
    // Faces left or right, keeping the size of the scale.
    static void Face(eng::Transform& pet, bool right);

    eng::Transform* target = nullptr;
    float distance = 1.5f;
    float speed = 3;
    eng::Animator* anim = nullptr;
};
