#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Scheduler.h"

namespace eng {
class Animator;
class Canvas;
class GameObject;
class Image;
}  // namespace eng

// The rider: a monster mount with a skeleton warrior on its back. It gallops back and forth
// across the whole field, turning at x = +-limitPosX, and the skeleton strikes the knight at
// most once per pass, when he is ahead and within reach. The mount never stops, not for a
// blow, not for the castle.
class EnemyController6 : public eng::Component {
public:
    EnemyController6();

    void Start() override;
    void Update() override;

    // ---- The damage interface of every enemy ----
    void takeDamage(float damage);
    void ReceivePoision(float poisonDamage, float poisonDuration);
    void ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration);

    // ---- Scheduled by name ----
    void RecoverSpeed();
    void Deactive();

    // ---- Queries ----
    // The knight is ahead and within reach.
    bool CanAttack() const;
    float getAttackChance() const;
    bool GetDead() const { return isDead; }
    float GetExp() const { return exp; }

    // ---- Steps of the update ----
    void Run();
    void CheckEndAnimation();
    void CheckEndAttack();
    void CheckEndHurt();
    void SpawnDamage(float damage);
    void SpawnCoins();
    eng::Routine TakePoisonDamage(float poisonDamage, float poisonDuration);

    // ---- Scene values ----
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    eng::GameObject* alienMonster = nullptr;     // the mount, with its own animator
    eng::GameObject* skeletonWarrior = nullptr;  // the rider, with its own animator and sword
    bool isOriginalRight = false;
    float attackDistance = 1.2f;
    float speed = 1;
    float health = 10;
    float limitPosX = 14;
    std::int32_t difficult = 1;
    std::vector<std::int32_t> coins;
    float exp = 0;

    // ---- State ----
    eng::Animator* alienMonsterAnim = nullptr;
    eng::Animator* skeletonAnim = nullptr;
    eng::GameObject* enemy = nullptr;  // the knight
    bool isDesRight = false;
    bool isAttacking = false;
    bool isTurnAttackUsed = false;
    bool isHurt = false;
    bool isDead = false;
    bool isPoisoned = false;
    bool isSlowDowned = false;
    float lastCollideTime = 0;
    float startHealth = 0;
    float startSpeed = 0;

private:
    void Die();
};
