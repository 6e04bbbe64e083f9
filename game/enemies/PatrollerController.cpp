/*
 * Walks an enemy between two x marks and throws at each. isDesSecondPosX names the next mark;
 * CheckAttackPos flips it on arrival and calls Attack, which halts the walk and schedules Throw,
 * and CheckEndAttack turns the body and lets the walk resume.
 */
#include "game/enemies/PatrollerController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/level/Spawn.h"

PatrollerController::PatrollerController() {
    ExposeMethod("Throw", [this] { Throw(); });
}

void PatrollerController::Start() {
    StartEnemy();
    isDesSecondPosX = true;
    // With marks 12 and 6, an enemy starting at x = -14 patrols between -12 and -6; a start at
    // exactly 0 counts as left.
    if (transform().position().x <= 0) {
        firstPosX = -firstPosX;
        secondPosX = -secondPosX;
    }
    SetAnimBool("isRunning", true);
}

void PatrollerController::Update() {
    if (isDead) return;
    CheckAttackPos();
    if (!isAttacking && !isHurt) {
        SetAnimBool("isRunning", true);
        Run();
    }
    CheckEndAnimation();
}

void PatrollerController::CheckAttackPos() {
    const float x = transform().position().x;
    // The start beyond the outer mark throws nothing: the first leg heads inward.
    if (isDesRight) {
        // The flag keeps one arrival from throwing again and again: x stays past the mark after
        // the throw, but the flag now asks for the other one.
        if (x >= secondPosX && isDesSecondPosX) {
            Attack();
            isDesSecondPosX = false;
        }
        if (x <= firstPosX && !isDesSecondPosX) {
            Attack();
            isDesSecondPosX = true;
        }
    } else {
        if (x <= secondPosX && isDesSecondPosX) {
            Attack();
            isDesSecondPosX = false;
        }
        if (x >= firstPosX && !isDesSecondPosX) {
            Attack();
            isDesSecondPosX = true;
        }
    }
}

void PatrollerController::Attack() {
    AdjustDirection();
    isAttacking = true;
    SetAnimBool("isAttacking", true);
    SetAnimBool("isRunning", false);
    Invoke("Throw", throwTime);
}

void PatrollerController::Run() {
    const float step = speed * eng::Time::deltaTime();
    // Equal flags mean right: a left-side enemy going inward has both true, a right-side enemy
    // going back out has both false.
    const bool right = isDesRight == isDesSecondPosX;  // inward on the way to the inner mark
    transform().Translate({right ? step : -step, 0, 0});
}

void PatrollerController::ChangeDirection() {
    float s = isDesRight == isOriginalRight ? 1.0f : -1.0f;
    // The flag was already flipped at the mark, so this gives the facing for the coming leg;
    // taking fabs of the scale below makes a repeated call change nothing.
    if (!isDesSecondPosX) s = -s;
    eng::Vec3 scale = transform().localScale();
    scale.x = s * std::fabs(scale.x);
    transform().SetLocalScale(scale);
}

void PatrollerController::OnBlow(bool landed) {
    if (landed) eng::Log::Debug("In take damage..");
}

void PatrollerController::Throw() {
    // An attack broken off before throwTime has passed releases no weapon.
    if (!isAttacking) return;
    const eng::Vec3 at = throwPos ? throwPos->position() : transform().position();
    Pools::Spawn(weapon, at, CheckFacingRight() ? 1.0f : -1.0f);
}

void PatrollerController::CheckEndAttack() {
    if (!HasAnimationEnded("Attack")) return;
    // No pause: the next throw comes at the next mark.
    isAttacking = false;
    SetAnimBool("isAttacking", false);
    ChangeDirection();
}
