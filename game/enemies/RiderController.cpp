/*
 * Moves a mounted enemy back and forth across the field and lets it strike in passing. isDesRight
 * holds the direction of the pass and isTurnAttackUsed whether its strike is spent; Update renews
 * both at the edge.
 */
#include "game/enemies/RiderController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"

namespace {

eng::Animator* AnimatorOf(const eng::GameObject* o) { return o ? o->GetComponent<eng::Animator>() : nullptr; }

}  // namespace

void RiderController::Start() {
    StartEnemy();
    alienMonsterAnim = AnimatorOf(alienMonster);
    skeletonAnim = AnimatorOf(skeletonWarrior);
    // Assigned after StartEnemy so that the skeleton's animator is the one left in anim.
    anim = skeletonAnim;
    isTurnAttackUsed = false;
    eng::anim::SetBool(alienMonsterAnim, "isRunning", true);
}

void RiderController::Update() {
    if (isDead) return;

    const float x = transform().position().x;
    // Direction is part of the test, so an overshoot turns it once: at x = 14.1 going right it
    // flips, and next frame the same x no longer qualifies.
    if ((x >= limitPosX && isDesRight) || (x <= -limitPosX && !isDesRight)) {
        isTurnAttackUsed = false;  // a new pass, a new strike
        isDesRight = !isDesRight;
        EnemyDamage::Turn(transform());
    }

    Run();

    if (CanAttack() && !isAttacking && !isTurnAttackUsed) {
        isAttacking = true;
        isTurnAttackUsed = true;
        SetAnimBool("isAttacking", true);
    }

    CheckEndAnimation();
}

bool RiderController::CanAttack() const {
    if (!enemy) return false;
    const float x = transform().position().x;
    const float knightX = enemy->transform().position().x;
    if (std::fabs(x - knightX) > attackDistance) return false;
    // Going right from x = 2 it can strike a knight at 3, but not one at 1.5, though he is nearer.
    return isDesRight ? knightX >= x : knightX <= x;
}

void RiderController::Run() { RunToCastle(); }

void RiderController::Die() {
    EnemyBase::Die();
    // The mount has its own animator, so its run must be stopped separately.
    eng::anim::SetBool(alienMonsterAnim, "isRunning", false);
}

void RiderController::CheckEndAttack() {
    if (!HasAnimationEnded("Attack")) return;
    isAttacking = false;
    SetAnimBool("isAttacking", false);
}
