#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Scheduler.h"

namespace eng {
class Animator;
class Canvas;
class Collider2D;
class GameObject;
class Image;
class Transform;
}  // namespace eng
class KnightController;

// The hunter-thrower. It walks toward the castle's side until the knight comes into its
// trigger, then keeps within throwing reach of him and throws its weapon (a pooled missile)
// the way it faces, from where his sword can answer. The castle does not stop it.
class EnemyController2 : public eng::Component {
public:
    static constexpr float kAdjustDirectionDelay = 0.5f;

    // Sits on a child whose trigger spans the throwing reach (and the knight's jumps), so the
    // thrower notices him there and not only when its narrow body runs into him. The child is
    // left untagged: blows and pickups never take it for the body.
    class Lookout : public eng::Component {
    public:
        explicit Lookout(EnemyController2& owner) : owner_(&owner) {}
        void OnTriggerEnter2D(eng::Collider2D& other) override { owner_->OnTriggerEnter2D(other); }

    private:
        EnemyController2* owner_;
    };

    EnemyController2();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- The damage interface of every enemy ----
    void takeDamage(float damage);
    void ReceivePoision(float poisonDamage, float poisonDuration);
    void ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration);

    // ---- Scheduled by name ----
    void AdjustDirection();
    void RecoverSpeed();
    void Deactive();
    // The missile leaves the hand; nothing if the attack was cut short before.
    void Throw();

    // ---- Queries ----
    // Within throwing reach of the knight, and standing where his blows can answer.
    bool CanAttack() const;
    // The farthest |x| from which it throws: the knight's limit plus `knightReach`; none (0) while
    // there is no knight.
    float StopLimitX() const;
    bool CheckFacingRight() const;
    float getAttackChance() const;
    bool GetDead() const { return isDead; }
    float GetExp() const { return exp; }

    // ---- Steps of the update ----
    void Run();
    void chaseEnemy();
    void standStill();
    void RunToEnemy();
    void CheckEndAnimation();
    void CheckEndAttack();
    void CheckEndHurt();
    void SpawnDamage(float damage);
    void SpawnCoins();
    // One tick at once, then one a second.
    eng::Routine TakePoisonDamage(float poisonDamage, float poisonDuration);

    // ---- Scene values ----
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    std::string weapon;  // pool tag of the missile
    eng::GameObject* shadow = nullptr;
    eng::Transform* throwPos = nullptr;
    float throwTime = 0.34f;
    bool isOriginalRight = false;
    float attackDistance = 5;
    float health = 10;
    float speed = 1;
    float attackTime = 0;
    float waitAttackDuration = 1;
    std::int32_t difficult = 1;
    std::vector<std::int32_t> coins;
    float exp = 0;
    // How far beyond his own limit the knight's every swing still lands on a foe. A thrower that
    // stopped farther out could throw for ever and its wave would never end.
    float knightReach = 1.0f;

    // ---- State ----
    eng::Animator* anim = nullptr;
    eng::GameObject* enemy = nullptr;  // the knight
    bool isDesRight = false;
    bool isDetectEnemy = false;
    bool isAttacking = false;
    bool isHurt = false;
    bool isDead = false;
    bool isPoisoned = false;
    bool isSlowDowned = false;
    float lastCollideTime = 0;
    float startHealth = 0;
    float startSpeed = 0;

private:
    float KnightX() const;
    const KnightController* knight_ = nullptr;
    void SetAnimBool(const char* name, bool value);
    void Die();
};
