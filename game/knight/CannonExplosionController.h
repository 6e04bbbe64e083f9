#pragma once

#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class CircleCollider2D;
class Collider2D;
}  // namespace eng

// The burst of a cannon ball. Everything inside its circle during its first half second is
// struck once; the smoke stays on screen a while longer.
class CannonExplosionController : public eng::Component, public IPooledObject {
public:
    static constexpr float kHurtSeconds = 0.5f;
    static constexpr float kLifeSeconds = 2.2f;
    static constexpr float kDamageFactor = 1.7f;

    CannonExplosionController();

    // Damage: the profile's damage times kDamageFactor, made whole (halves to even).
    void OnObjectSpawn() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- Scheduled by name ----
    void DeactiveCollider();
    void Deactive();

    float damage = 0;

private:
    eng::CircleCollider2D* Collider();
    eng::CircleCollider2D* collider_ = nullptr;
};
