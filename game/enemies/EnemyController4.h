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

// The trooper. It either rides a siege tower and shoots from its top once the tower has
// arrived, or walks to a random stop point between `firstPosX` and `secondPosX` (mirrored on
// the left side) and shoots from there. It always shoots toward the castle's side and never
// turns to the knight. When its tower is destroyed it drops to `landPosY`, leaves the tower
// and fights on foot.
class EnemyController4 : public eng::Component {
public:
    static constexpr float kSiegeFallSpeed = 4.85f;

    EnemyController4();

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

    // ---- Called by the siege tower ----
    void SetReachSiegeDes();
    void SetSiegeTowerDestroyed();

    // ---- Queries ----
    float getAttackChance() const;
    bool GetDead() const { return isDead; }
    float GetExp() const { return exp; }
    // The wave this trooper counts for, also after it has left its tower (nullptr: none).
    const eng::GameObject* GetWave() const { return wave; }

    // ---- Steps of the update ----
    void Run();
    void Fall();
    // The ground attack.
    void Attack();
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
    eng::Transform* throwPos = nullptr;
    eng::GameObject* shadow = nullptr;
    float throwTime = 0.45f;
    bool isOriginalRight = false;
    bool isOnSiegeTower = false;
    float landPosY = 0;
    // The bool parameter and the state of the ground attack.
    std::string attackCondition = "isSiegeAttacking";
    std::string attackName = "SiegeAttack";
    float health = 10;
    float speed = 1;
    std::int32_t difficult = 1;
    float firstPosX = 5;
    float secondPosX = 8;
    float attackTime = 0;
    float waitAttackDuration = 1;
    std::vector<std::int32_t> coins;
    float exp = 0;

    // ---- State ----
    eng::Animator* anim = nullptr;
    bool isDesRight = false;
    bool isReachDes = false;
    bool isReachSiegeDes = false;
    bool isSiegeTowerDestroyed = false;
    bool isAttacking = false;
    bool isHurt = false;
    bool isDead = false;
    bool isPoisoned = false;
    bool isSlowDowned = false;
    float desPosX = 0;
    float lastCollideTime = 0;
    float startHealth = 0;
    float startSpeed = 0;

private:
    void UpdateOnTower();
    void Land();
    void SetAnimBool(std::string_view name, bool value);
    void Die();
    void Report();

    // Kept when the trooper leaves its tower, so that its death still counts for its wave.
    const eng::GameObject* wave = nullptr;
};
