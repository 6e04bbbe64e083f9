/*
 * Runs a cannon shot as two timers: ProcessShoot raises the isShooting flag, Shoot fires the ball
 * 0.15 s later and StopShooting lowers the flag at 0.4 s. The names passed to Invoke must match
 * those exposed in the constructor.
 */
#include "game/knight/BackCannonController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/knight/KnightController.h"
#include "game/level/Spawn.h"

BackCannonController::BackCannonController() {
    ExposeMethod("Shoot", [this] { Shoot(); });
    ExposeMethod("StopShooting", [this] { StopShooting(); });
}

void BackCannonController::Start() { animator = gameObject().GetComponent<eng::Animator>(); }

void BackCannonController::SetShooting(bool shooting) {
    // This can run before Start has filled the pointer, so the animator is looked up on demand.
    // Without one the flag is skipped, but the ball is still fired.
    if (!animator) animator = gameObject().GetComponent<eng::Animator>();
    if (animator) animator->SetBool("isShooting", shooting);
}

void BackCannonController::ProcessShoot() {
    SetShooting(true);
    Invoke("Shoot", kShootDelay);
    Invoke("StopShooting", kStopDelay);
}

void BackCannonController::Shoot() {
    const eng::Vec3 at = shootPos ? shootPos->position() : transform().position();
    // The knight's art faces left: a positive x scale shows him facing left.
    const KnightController* knight = KnightController::Instance;
    if (!knight) knight = gameObject().GetComponentInParent<KnightController>();
    const float knightScaleX = knight ? knight->transform().localScale().x : transform().lossyScale().x;
    // Just the sign of the scale is passed on: 0.8 gives 1, -0.8 gives -1, and so does 0.
    const float factor = knightScaleX > 0 ? 1.0f : -1.0f;
    Pools::Spawn("CannonBall", at, factor);
}

void BackCannonController::StopShooting() { SetShooting(false); }

void BackCannonController::ActiveCannon() {
    gameObject().SetActive(true);
    SetShooting(false);
}
