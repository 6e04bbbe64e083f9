/*
 * Runs a walking enemy from a few flags checked each frame in a fixed order: the drop, then the
 * castle, then the knight, then the plain march. Trigger contacts set isReachCastle or
 * isDetectEnemy, and Update turns them into movement, animator flags and the start of a swing.
 * CheckEndAttack closes a swing and sets the time before the next. A death in the air is recorded
 * by Die and carried out by Update at the landing.
 */
#include "game/enemies/MeleeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"

MeleeController::MeleeController() {
    ExposeMethod("AdjustDirection", [this] { AdjustDirection(); });
}

void MeleeController::Start() {
    StartEnemy();
    isDetectEnemy = isReachCastle = isDeadOnAir = false;

    if (isFalling) {
        SetAnimBool("isFalling", true);
        if (shadow) shadow->SetActive(false);
    } else {
        SetAnimBool("isRunning", true);
    }
    fallSpeed = kFallSpeed;

    // A little spread so a wave does not march in lockstep.
    const float r = eng::Random::RangeHalfOpen(1, 4);
    // The roll lies in [1, 4): a 1 makes the enemy 0.2 slower, a 2 leaves its speed alone and a 3
    // makes it 0.2 faster.
    if (r < 2)
        speed -= 0.2f;
    else if (r >= 3)
        speed += 0.2f;
}

void MeleeController::Update() {
    if (isDead) return;

    if (isFalling) {
        if (transform().position().y <= landPosY) {
            isFalling = false;
            if (shadow) shadow->SetActive(true);
            if (parachute) parachute->SetActive(false);
            if (isDeadOnAir) {
                isDead = true;
                SetAnimBool("isDead", true);
            } else {
                SetAnimBool("isFalling", false);
                SetAnimBool("isRunning", true);
            }
        }
        Fall();
        // Contacts made during the drop may already have set their flags, but they take effect
        // only after the landing.
        return;
    }

    const float now = eng::Time::time();
    if (isReachCastle) {
        if (!isAttacking && now >= attackTime) {
            isAttacking = true;
            SetAnimBool("isAttacking", true);
        }
    } else if (isDetectEnemy) {
        const bool canAttack = CanAttack();
        SetAnimBool("canAttack", canAttack);
        if (canAttack) {
            if (!isAttacking && !isHurt && now >= attackTime) {
                AdjustDirection();
                isAttacking = true;
                SetAnimBool("isAttacking", true);
                SetAnimBool("isRunning", false);
            }
        } else if (!isAttacking && !isHurt) {
            SetAnimBool("isRunning", true);
            // Strikes at once when the knight is next within reach.
            attackTime = 0;
            RunToEnemy();
            AdjustDirection();
        }
    } else if (!isHurt) {
        RunToCastle();
    }

    CheckEndAnimation();
}

void MeleeController::OnTriggerEnter2D(eng::Collider2D& other) {
    // The two flags exclude each other: whichever contact comes first blocks the other, and OnBlow
    // is the way from the castle to the knight.
    if (other.CompareTag("Castle") && !isDetectEnemy) {
        isReachCastle = true;
        SetAnimBool("isRunning", false);
        SetAnimBool("canAttack", true);
    }
    if (other.CompareTag("Player") && !isReachCastle) isDetectEnemy = true;
}

void MeleeController::OnBlow(bool) {
    if (isReachCastle) {
        isDetectEnemy = true;
        isReachCastle = false;
    }
}

void MeleeController::Die() {
    // In the air isDead stays false, because Update returns at once for a dead enemy and the body
    // would hang where it was hit.
    if (!isFalling) return EnemyBase::Die();
    // The body falls on and dies where it lands; its loot is lost in the air.
    isDeadOnAir = true;
    EnemyDamage::HideHud(canvas, shadow);
}

eng::Routine MeleeController::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    const float endTime = eng::Time::time() + poisonDuration;
    for (;;) {
        co_await eng::WaitForSeconds{1};
        // The end is tested before the damage: a duration of 3 ticks at about 1 and 2 seconds, and
        // the wake at 3 stops without a tick.
        if (eng::Time::time() >= endTime || isDead || isDeadOnAir) {
            isPoisoned = false;
            co_return;
        }
        if (EnemyDamage::LoseHealth(health, poisonDamage, healthBar, startHealth, transform().position())) {
            DieOfPoison();
            co_return;
        }
    }
}

bool MeleeController::CanAttack() const {
    // Height is ignored: with a reach of 1, an enemy at x = 4 can strike a knight at 4.8 but not
    // at 5.2.
    return std::fabs(transform().position().x - KnightX()) <= attackDistance;
}

void MeleeController::Fall() { transform().Translate({0, -fallSpeed * eng::Time::deltaTime(), 0}); }

void MeleeController::CheckEndAttack() {
    if (!HasAnimationEnded("Attack")) return;
    isAttacking = false;
    attackTime = eng::Time::time() + waitAttackDuration;
    // At the castle no turn is scheduled, so the enemy keeps its facing between blows.
    if (!isReachCastle) Invoke("AdjustDirection", kAdjustDirectionDelay);
    SetAnimBool("isAttacking", false);
}
