#pragma once
#include "game/enemies/EnemyBase.h"

namespace eng {
class Collider2D;
}  // namespace eng

// The rammer. It walks to the castle and batters it with its ram (RamController on a
// child) until it dies; it ignores the knight, even when he hits it.
class RammerController : public EnemyBase {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- Queries ----
    // True when the castle lies to the right.
    bool GetDesRight() const { return isDesRight; }

    // ---- Steps of the update ----
    void CheckEndAttack() override;

    // ---- State ----
    bool isReachCastle = false;

protected:
    void OnBlow(bool landed) override;
    void OnHurtEnded() override;
};
