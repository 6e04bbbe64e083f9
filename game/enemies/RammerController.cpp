/*
 * Walks an enemy to the castle and keeps it battering there. isReachCastle switches Update from
 * walking to attacking and is not cleared again after Start. The blows are paced by attackTime,
 * which is set at the contact, after each swing and after a hurt.
 */
#include "game/enemies/RammerController.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"

void RammerController::Start() {
    StartEnemy();
    isReachCastle = false;
    SetAnimBool("isRunning", true);
}

void RammerController::Update() {
    if (isDead) return;

    if (isReachCastle) {
        if (!isAttacking && eng::Time::time() >= attackTime) {
            isAttacking = true;
            SetAnimBool("isAttacking", true);
        }
    } else if (!isHurt) {
        SetAnimBool("isRunning", true);
        RunToCastle();
    }

    CheckEndAnimation();
}

void RammerController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.CompareTag("Castle")) return;
    isReachCastle = true;
    attackTime = eng::Time::time();  // the first blow comes at once
    SetAnimBool("isRunning", false);
    SetAnimBool("canAttack", true);
}

void RammerController::OnBlow(bool) { eng::Log::Debug("In take damage"); }

void RammerController::CheckEndAttack() {
    // Until the clip is over isAttacking stays set, which keeps Update from starting a second
    // swing.
    if (!HasAnimationEnded("Attack")) return;
    isAttacking = false;
    attackTime = eng::Time::time() + waitAttackDuration;
    SetAnimBool("isAttacking", false);
}

// A hurt restarts the full pause, whatever was left of the last one.
void RammerController::OnHurtEnded() { attackTime = eng::Time::time() + waitAttackDuration; }
