#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Scheduler.h"

namespace eng {
class Animator;
class Canvas;
class GameObject;
class Image;
}  // namespace eng

// What every enemy kind shares: its health and the way blows, poison and slow-downs work on
// it, its loot and death, the end-of-animation checks, and walking and facing along the field.
// A kind adds its movement and attack in Update and overrides the few hooks below where it
// really behaves differently. The field's centre is x = 0: an enemy that starts at x <= 0
// travels right.
class EnemyBase : public eng::Component {
public:
    // After an attack the enemy looks for the knight again this much later.
    static constexpr float kAdjustDirectionDelay = 0.5f;

    // Exposes "RecoverSpeed" and "Deactive"; a kind exposes its own timed steps.
    EnemyBase();

    // ---- The damage interface of every enemy ----
    // A blow whose damage the attacker has already worked out; read isDead afterwards.
    void takeDamage(float damage);
    // Poison neither stacks nor refreshes: a second dose during the first is ignored.
    void ReceivePoision(float poisonDamage, float poisonDuration);
    // `slowDownSpeedPercentage` is a fraction: 0.3 takes 30 % of the speed away.
    void ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration);

    // ---- Scheduled by name ----
    // Back to the scene speed, without the random adjustment of the start.
    void RecoverSpeed();
    // The body is removed; enemies are not pooled, so it stays hidden.
    void Deactive();

    // ---- Queries ----
    bool CheckFacingRight() const;
    float getAttackChance() const;
    bool GetDead() const { return isDead; }
    float GetExp() const { return exp; }

    // ---- Shared steps ----
    // Faces the knight.
    void AdjustDirection();
    void RunToCastle();
    void RunToEnemy();
    void CheckEndAnimation();
    void CheckEndHurt();
    void SpawnDamage(float damage);
    void SpawnCoins();
    // The poison's timed sequence: a tick at once, then one a second until the poison runs out
    // or the enemy is dead; a body killed by a tick waits one more second.
    virtual eng::Routine TakePoisonDamage(float poisonDamage, float poisonDuration);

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
    // The animator that plays the attack, the hurt and the death.
    eng::Animator* anim = nullptr;
    eng::GameObject* enemy = nullptr;  // the knight
    bool isDesRight = false;
    bool isAttacking = false;
    bool isHurt = false;
    bool isDead = false;
    bool isPoisoned = false;
    bool isSlowDowned = false;
    float lastCollideTime = 0;
    float startHealth = 0;
    float startSpeed = 0;

protected:
    // The start every kind makes: its animator and the knight looked up, the state cleared,
    // the health and experience scaled by the level; facing inward unless told otherwise.
    void StartEnemy(bool faceInward = true);
    float KnightX() const;
    // Sets a bool of `anim`; nothing without an animator or a name.
    void SetAnimBool(std::string_view name, bool value);
    bool HasAnimationEnded(std::string_view stateName) const;
    // The removal and wave report of a killed enemy.
    void ReportDeath();
    // A poison tick killed it.
    void DieOfPoison();

    // ---- Hooks ----
    // Health gone: the body falls, drops its loot and loses its bar.
    virtual void Die();
    // Every blow that reaches a living enemy, `landed` when it passed the hit window.
    virtual void OnBlow(bool landed) { (void)landed; }
    // Whether a blow may put it into its hurt state now (the random draw is made anyway).
    virtual bool CanBeHurt() const { return true; }
    // Whether a killing blow leaves a skull.
    virtual bool LeavesSkull() const { return true; }
    // Blows and poison pass over a body.
    virtual bool IsGone() const { return isDead; }
    // The bool parameter a blow switches off when it breaks an attack.
    virtual std::string_view AttackParameter() const { return "isAttacking"; }
    virtual void CheckEndAttack() {}
    // The end of the hurt animation; some kinds pause before their next attack.
    virtual void OnHurtEnded() {}

    // The object whose wave counts this enemy's death; nullptr: its own.
    const eng::GameObject* waveMember = nullptr;
};
