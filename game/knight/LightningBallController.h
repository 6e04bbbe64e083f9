#pragma once

#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class CircleCollider2D;
class Collider2D;
}  // namespace eng

// The lightning ball of skill 1. It flies straight the way the knight showed when he cast it,
// through every enemy it kills, and vanishes at the first one that survives, at wood, or when
// its time is up.
class LightningBallController : public eng::Component, public IPooledObject {
public:
    // Long enough to clear an enemy the knight stands in when he casts.
    static constexpr float kColliderDelay = 0.06f;
    static constexpr float kLifeSeconds = 2.75f;

    LightningBallController();

    // The facing comes from the mirror the pool applied: the art points left, so a negative
    // (or zero) x scale flies right.
    void OnObjectSpawn() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- Scheduled by name ----
    void EnableCollider();
    // Back to an unmirrored scale for the next cast, then hidden.
    void Deactive();

    // World units per second (scene value).
    float speed = 6;
    bool isFacingRight = false;
    // The profile's skill1Damage, taken at each cast.
    float damage = 0;

private:
    eng::CircleCollider2D* Collider();
    eng::CircleCollider2D* collider_ = nullptr;
};
