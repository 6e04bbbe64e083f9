#pragma once
#include "game/enemies/EnemyBase.h"

namespace eng {
class Collider2D;
class GameObject;
}  // namespace eng

// The basic melee enemy. It marches from its side of the field toward the castle (or drops in
// under a parachute), strikes the castle once it stands there, and turns on the knight when
// he comes into its detection trigger or hits it at the castle. Its blows are dealt by the
// SwordController on a child; this component decides when it runs, faces and attacks.
//
// The detection trigger and the "Enemy" hit collider sit on the enemy's own object, so their
// contacts reach this component.
class MeleeController : public EnemyBase {
public:
    static constexpr float kFallSpeed = 1.3f;

    MeleeController();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- Queries ----
    bool CanAttack() const;
    bool GetDetectEnemy() const { return isDetectEnemy; }

    // ---- Steps of the update ----
    void Fall();
    void CheckEndAttack() override;
    // One tick a second, the first a second after it lands.
    eng::Routine TakePoisonDamage(float poisonDamage, float poisonDuration) override;

    // ---- Scene values ----
    bool isFalling = false;
    float landPosY = 0;
    eng::GameObject* parachute = nullptr;
    // The builder's kind table takes the same value.
    static constexpr float kAttackDistance = 1;
    float attackDistance = kAttackDistance;

    // ---- State ----
    bool isDetectEnemy = false;
    bool isReachCastle = false;
    bool isDeadOnAir = false;
    float fallSpeed = kFallSpeed;

protected:
    void Die() override;
    // A blow at the castle turns it on the knight.
    void OnBlow(bool landed) override;
    bool CanBeHurt() const override { return !isFalling; }
    bool IsGone() const override { return isDead || isDeadOnAir; }
};
