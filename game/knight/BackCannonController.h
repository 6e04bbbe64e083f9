#pragma once

#include "engine/core/Component.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

// The cannon on the knight's back arm, shown in cannon mode. Told to shoot, it plays its
// recoil and fires one ball from the muzzle a moment later. The cooldown is the knight's.
class BackCannonController : public eng::Component {
public:
    static constexpr float kShootDelay = 0.15f;
    static constexpr float kStopDelay = 0.4f;

    BackCannonController();
    void Start() override;

    // Starts the shooting animation; the ball follows by name (Shoot), the animation ends
    // with StopShooting.
    void ProcessShoot();
    // ---- Scheduled by name ----
    // A ball from the pool at the muzzle, mirrored to the side the knight shows.
    void Shoot();
    void StopShooting();
    // Shows the arm, at rest.
    void ActiveCannon();

    // The arm's state machine, looked up in Start (or at the first shot, if the arm has only
    // just been shown).
    eng::Animator* animator = nullptr;
    // The muzzle (scene reference); the arm's own position without one.
    eng::Transform* shootPos = nullptr;

private:
    void SetShooting(bool shooting);
};
