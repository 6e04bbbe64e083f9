#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Scheduler.h"

namespace eng {
class Animator;
class Canvas;
class GameObject;
class Image;
class Transform;
}  // namespace eng

// The patroller-thrower. It paces between two marks on its side of the field, `firstPosX` the
// outer and `secondPosX` the inner one, and at each mark turns to the knight and throws its
// weapon at him. It notices nothing: neither the knight's approach nor the castle.
class EnemyController3 : public eng::Component {
public:
    EnemyController3();

    void Start() override;
    void Update() override;

    // ---- The damage interface of every enemy ----
    void takeDamage(float damage);
    void ReceivePoision(float poisonDamage, float poisonDuration);
    void ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration);

    // ---- Scheduled by name ----
    void RecoverSpeed();
    void Deactive();
    void Throw();

    // ---- Queries ----
    bool CheckFacingRight() const;
    float getAttackChance() const;
    bool GetDead() const { return isDead; }
    float GetExp() const { return exp; }

    // ---- Steps of the update ----
    // Throws at a mark and heads for the other one.
    void CheckAttackPos();
    void Attack();
    void Run();
    // Faces the way it walks next.
    void ChangeDirection();
    void AdjustDirection();
    void CheckEndAnimation();
    void CheckEndAttack();
    void CheckEndHurt();
    void SpawnDamage(float damage);
    void SpawnCoins();
    eng::Routine TakePoisonDamage(float poisonDamage, float poisonDuration);

    // ---- Scene values ----
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    std::string weapon;
    eng::GameObject* shadow = nullptr;
    eng::Transform* throwPos = nullptr;
    float throwTime = 0.34f;
    bool isOriginalRight = false;
    float health = 10;
    float speed = 1;
    // Given for the right side of the field; an enemy on the left mirrors them at its start.
    float firstPosX = 12;
    float secondPosX = 6;
    std::int32_t difficult = 1;
    std::vector<std::int32_t> coins;
    float exp = 0;

    // ---- State ----
    eng::Animator* anim = nullptr;
    eng::GameObject* enemy = nullptr;  // the knight
    bool isDesRight = false;
    bool isAttacking = false;
    bool isHurt = false;
    bool isDead = false;
    bool isDesSecondPosX = true;
    bool isPoisoned = false;
    bool isSlowDowned = false;
    float lastCollideTime = 0;
    float startHealth = 0;
    float startSpeed = 0;

private:
    void SetAnimBool(const char* name, bool value);
    void Die();
};
