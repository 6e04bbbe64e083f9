#pragma once

#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class Collider2D;
}

// The tornado of skill 3. It travels the way the knight showed when he cast it, through every
// enemy in its path, striking and slowing each one, until its time is up.
class TornadoController : public eng::Component, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 4.5f;

    TornadoController();

    // The facing comes from the mirror the pool applied: a positive x scale travels right.
    void OnObjectSpawn() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Scheduled by name: back to an unmirrored scale for the next cast, then hidden.
    void Deactive();

    // World units per second (scene value).
    float speed = 3;
    bool isFacingRight = false;
    // From the profile at each cast: skill3Damage, and the slow-down (a fraction of the
    // enemy's speed) with its seconds.
    float damage = 0;
    float slowDownSpeedPercentage = 0;
    float slowDownSpeedDuration = 0;
};
