#pragma once

#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class CircleCollider2D;
class Collider2D;
}  // namespace eng

// The blast set off by the sixth combo step. Its circle hurts for a while, then the blast
// lingers on screen harmlessly until it goes.
class BoomExplosionController : public eng::Component, public IPooledObject {
public:
    static constexpr float kHurtSeconds = 2.5f;
    static constexpr float kLifeSeconds = 4;

    BoomExplosionController();

    void OnObjectSpawn() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- Scheduled by name ----
    void DeactiveCollider();
    void Deactive();

    // Twice the sword's base damage, made whole (halves to even).
    float GetDamage() const;

    // The profile's damage (the sword's base damage), taken at each blast.
    float damage = 0;

private:
    eng::CircleCollider2D* Collider();
    eng::CircleCollider2D* collider_ = nullptr;
};
