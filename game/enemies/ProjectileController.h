#pragma once
#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class Collider2D;
class GameObject;
}  // namespace eng

// A pooled thrown object (axe, bomb): flies level and hurts only the knight; it passes the
// castle and everything else. The template faces right at scale (1, 1, 1).
class ProjectileController : public eng::Component, public IPooledObject {
public:
    ProjectileController();

    void OnObjectSpawn() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // End of a flight (a hit, or aliveTime; scheduled by name).
    void Deactive();

    // ---- Template values ----
    eng::GameObject* shadow = nullptr;  // drawn by the template, left alone here
    float damage = 10;
    float speed = 6;
    float aliveTime = 3;

    bool isFacingRight = true;

private:
    float baseDamage_ = 0;
    bool baseTaken_ = false;
};
