#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Scheduler.h"

namespace eng {
class Animator;
class Canvas;
class Collider2D;
class GameObject;
class Image;
}  // namespace eng

// The basic melee enemy. It marches from its side of the field toward the castle (or drops in
// under a parachute), strikes the castle once it stands there, and turns on the knight when
// he comes into its detection trigger or hits it at the castle. Its blows are dealt by the
// SwordController on a child; this component decides when it runs, faces, attacks, is hurt
// and dies. The field's centre is x = 0: an enemy that starts at x <= 0 travels right.
//
// The detection trigger and the "Enemy" hit collider sit on the enemy's own object, so their
// contacts reach this component.
class EnemyController : public eng::Component {
public:
    static constexpr float kFallSpeed = 1.3f;
    // After an attack the enemy looks for the knight again this much later.
    static constexpr float kAdjustDirectionDelay = 0.5f;

    EnemyController();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- The damage interface of every enemy ----
    // A blow whose damage the attacker has already worked out; read isDead afterwards.
    void takeDamage(float damage);
    // Poison neither stacks nor refreshes: a second dose during the first is ignored.
    void ReceivePoision(float poisonDamage, float poisonDuration);
    // `slowDownSpeedPercentage` is a fraction: 0.3 takes 30 % of the speed away.
    void ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration);

    // ---- Scheduled by name ----
    // Faces the knight.
    void AdjustDirection();
    // Back to the scene speed, without the random adjustment of the start.
    void RecoverSpeed();
    // The body is removed; enemies are not pooled, so it stays hidden.
    void Deactive();

    // ---- Queries ----
    bool CanAttack() const;
    bool CheckFacingRight() const;
    float getAttackChance() const;
    bool GetDetectEnemy() const { return isDetectEnemy; }
    bool GetDead() const { return isDead; }
    float GetExp() const { return exp; }

    // ---- Steps of the update ----
    void RunToCastle();
    void RunToEnemy();
    void Fall();
    void CheckEndAnimation();
    void CheckEndAttack();
    void CheckEndHurt();
    void SpawnDamage(float damage);
    void SpawnCoins();
    // The poison's timed sequence: one tick a second, the first a second after it lands.
    eng::Routine TakePoisonDamage(float poisonDamage, float poisonDuration);

    // ---- Scene values ----
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    bool isOriginalRight = false;
    bool isFalling = false;
    float landPosY = 0;
    eng::GameObject* parachute = nullptr;
    eng::GameObject* shadow = nullptr;
    float attackDistance = 1;
    float health = 10;
    float speed = 1;
    float attackTime = 0;
    float waitAttackDuration = 1;
    std::int32_t difficult = 1;
    std::vector<std::int32_t> coins;
    float exp = 0;

    // ---- State ----
    eng::Animator* anim = nullptr;
    eng::GameObject* enemy = nullptr;  // the knight
    bool isDesRight = false;
    bool isDetectEnemy = false;
    bool isReachCastle = false;
    bool isAttacking = false;
    bool isHurt = false;
    bool isDead = false;
    bool isDeadOnAir = false;
    bool isPoisoned = false;
    bool isSlowDowned = false;
    float lastCollideTime = 0;
    float fallSpeed = kFallSpeed;
    float startHealth = 0;
    float startSpeed = 0;

private:
    float KnightX() const;
    void SetAnimBool(const char* name, bool value);
    // The parts of a death shared by blows and poison.
    void Die();
};
