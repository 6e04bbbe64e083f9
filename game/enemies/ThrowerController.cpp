/*
 * Walks an enemy in until the knight is noticed, then alternates between closing in and throwing.
 * isDetectEnemy moves Update to the second phase and is not cleared after Start; from there
 * CanAttack decides between throwing or waiting and chasing. Update starts the swing and schedules
 * Throw, and CheckEndAttack ends it and sets the earliest time for the next.
 */
#include "game/enemies/ThrowerController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/knight/KnightController.h"
#include "game/level/Spawn.h"

ThrowerController::ThrowerController() {
    ExposeMethod("AdjustDirection", [this] { AdjustDirection(); });
    ExposeMethod("Throw", [this] { Throw(); });
}

void ThrowerController::Start() {
    StartEnemy();
    // Looked up once: if there is no knight now, StopLimitX stays 0 and CanAttack goes by distance
    // alone.
    knight_ = KnightController::Instance;
    isDetectEnemy = false;
    SetAnimBool("isRunning", true);
}

void ThrowerController::Update() {
    if (isDead) return;

    if (isDetectEnemy) {
        const bool canAttack = CanAttack();
        SetAnimBool("canAttack", canAttack);
        if (canAttack) {
            if (!isAttacking && !isHurt && eng::Time::time() >= attackTime) {
                AdjustDirection();
                isAttacking = true;
                SetAnimBool("isAttacking", true);
                SetAnimBool("isRunning", false);
                Invoke("Throw", throwTime);
            } else {
                // Keeps its eyes on the knight through the throw and the hurt.
                standStill();
                AdjustDirection();
            }
        } else if (!isAttacking && !isHurt) {
            chaseEnemy();
        }
    } else {
        Run();
    }

    CheckEndAnimation();
}

void ThrowerController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.CompareTag("Player")) isDetectEnemy = true;
}

void ThrowerController::Throw() {
    if (!isAttacking) return;
    // Without a throwPos the missile starts at the body's own position.
    const eng::Vec3 at = throwPos ? throwPos->position() : transform().position();
    Pools::Spawn(weapon, at, CheckFacingRight() ? 1.0f : -1.0f);
}

bool ThrowerController::CanAttack() const {
    const float x = transform().position().x;
    if (std::fabs(x - KnightX()) > attackDistance) return false;
    // Out beyond his reach it walks in first (chasing him is always inward from there).
    const float limit = StopLimitX();
    // With a knight's limit of 8 and a knightReach of 1, a thrower at x = 10 walks on even with
    // him at 7, and may throw from 9 inward.
    return limit <= 0 || std::fabs(x) <= limit;
}

float ThrowerController::StopLimitX() const { return knight_ ? knight_->limitPosX + knightReach : 0.0f; }

void ThrowerController::Run() { RunToCastle(); }

void ThrowerController::chaseEnemy() {
    SetAnimBool("isRunning", true);
    RunToEnemy();
    // Turning after the step keeps the facing right even if the step carried it past the knight.
    AdjustDirection();
}

void ThrowerController::standStill() { SetAnimBool("isRunning", false); }

void ThrowerController::CheckEndAttack() {
    if (!HasAnimationEnded("Attack")) return;
    isAttacking = false;
    attackTime = eng::Time::time() + waitAttackDuration;
    Invoke("AdjustDirection", kAdjustDirectionDelay);
    SetAnimBool("isAttacking", false);
}

// A hurt restarts the full pause; a thrower within reach stands and faces the knight until it is
// over.
void ThrowerController::OnHurtEnded() { attackTime = eng::Time::time() + waitAttackDuration; }
