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

// The rammer. It walks to the castle and batters it with its ram (SwordController2 on a
// child) until it dies; it ignores the knight, even when he hits it.
class EnemyController5 : public eng::Component {
public:
    EnemyController5();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- The damage interface of every enemy ----
    void takeDamage(float damage);
    void ReceivePoision(float poisonDamage, float poisonDuration);
    void ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration);

    // ---- Scheduled by name ----
    void RecoverSpeed();
    void Deactive();

    // ---- Queries ----
    float getAttackChance() const;
    bool GetDead() const { return isDead; }
    float GetExp() const { return exp; }
    // True when the castle lies to the right.
    bool GetDesRight() const { return isDesRight; }

    // ---- Steps of the update ----
    void RunToCastle();
    void CheckEndAnimation();
    void CheckEndAttack();
    void CheckEndHurt();
    void SpawnDamage(float damage);
    void SpawnCoins();
    eng::Routine TakePoisonDamage(float poisonDamage, float poisonDuration);

    // ---- Scene values ----
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    eng::GameObject* shadow = nullptr;
    bool isOriginalRight = false;
    float health = 10;
    float speed = 1;
    float attackTime = 0;
    float waitAttackDuration = 1;
    std::int32_t difficult = 1;
    std::vector<std::int32_t> coins;
    float exp = 0;

    // ---- State ----
    eng::Animator* anim = nullptr;
    bool isDesRight = false;
    bool isReachCastle = false;
    bool isAttacking = false;
    bool isHurt = false;
    bool isDead = false;
    bool isPoisoned = false;
    bool isSlowDowned = false;
    float lastCollideTime = 0;
    float startHealth = 0;
    float startSpeed = 0;

private:
    void SetAnimBool(const char* name, bool value);
    void Die();
};
