/*
 * Compares the pet's x with the target's each frame, sets the running animation from the result
 * and, beyond the allowed gap, turns and steps the pet toward the target. The two static helpers
 * work on the transform handed to them and keep no state.
 */
#include "game/knight/FollowerPetController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void FollowerPetController::Start() { anim = gameObject().GetComponent<eng::Animator>(); }

void FollowerPetController::Update() {
    if (!target) return;
    const bool far = std::abs(transform().position().x - target->position().x) > distance;
    eng::anim::SetBool(anim, "isRunning", far);
    if (far) MoveToward(transform(), target->position().x, speed);
}

void FollowerPetController::Face(eng::Transform& pet, bool right) {
    eng::Vec3 s = pet.localScale();
    // A zero x scale has no size to keep, so 1 stands in.
    const float size = std::abs(s.x) > 0 ? std::abs(s.x) : 1.0f;
    s.x = right ? -size : size;
    if (s.x != pet.localScale().x) pet.SetLocalScale(s);
}

void FollowerPetController::MoveToward(eng::Transform& pet, float targetX, float speed) {
    const bool right = !(pet.position().x > targetX);
    Face(pet, right);
    const float step = speed * eng::Time::deltaTime();
    pet.Translate({right ? step : -step, 0, 0});
}
