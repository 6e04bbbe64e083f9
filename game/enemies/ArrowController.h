#pragma once
#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class Collider2D;
class GameObject;
}  // namespace eng

// A pooled arrow. Thrown from the ground it flies level; handed out at or above height 0 it
// counts as shot from a siege tower and flies slanting down at 16 degrees. It hurts the castle
// or the knight, whichever it meets first, and is gone; everything else it passes through.
// The template faces right at scale (1, 1, 1); the shooter's scale factor gives the side.
class ArrowController : public eng::Component, public IPooledObject {
public:
    static constexpr float kSiegeAngle = 16;

    ArrowController();

    void OnObjectSpawn() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // End of a flight (a hit, or aliveTime; scheduled by name).
    void Deactive();

    // ---- Template values ----
    eng::GameObject* shadow = nullptr;
    // Base damage; each flight scales it afresh.
    float damage = 10;
    float speed = 8;
    float aliveTime = 3;

    // ---- State of the flight ----
    bool isFacingRight = true;
    bool isSiegeArrow = false;
    float angle = 0;

private:
    float baseDamage_ = 0;
    bool baseTaken_ = false;
};
