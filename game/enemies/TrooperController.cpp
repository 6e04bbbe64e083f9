#include "game/enemies/TrooperController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/level/Spawn.h"
#include "game/level/WageManager.h"

TrooperController::TrooperController() {
    ExposeMethod("Throw", [this] { Throw(); });
}

void TrooperController::Start() {
    // The tower turns its whole load; the shadow is the tower's until the drop.
    StartEnemy(!isOnSiegeTower);
    isReachDes = isReachSiegeDes = isSiegeTowerDestroyed = false;

    if (isOnSiegeTower) {
        if (shadow) shadow->SetActive(false);
    } else {
        SetAnimBool("isRunning", true);
    }
    desPosX = eng::Random::Range(firstPosX, secondPosX);
    if (transform().position().x < 0) desPosX = -desPosX;
}

void TrooperController::Update() {
    if (isDead) return;

    if (isOnSiegeTower) {
        UpdateOnTower();
    } else if (!isReachDes) {
        if (!isAttacking && !isHurt) {
            SetAnimBool("isRunning", true);
            Run();
        }
        const float x = transform().position().x;
        if ((x >= desPosX && isDesRight) || (x <= desPosX && !isDesRight)) {
            isReachDes = true;
            SetAnimBool("canAttack", true);
            attackTime = eng::Time::time();
        }
    } else if (!isAttacking && !isHurt && eng::Time::time() >= attackTime) {
        Attack();
    }

    CheckEndAnimation();
}

void TrooperController::UpdateOnTower() {
    if (isReachSiegeDes) {
        SetAnimBool("canAttack", true);
        if (!isAttacking && eng::Time::time() >= attackTime && !isSiegeTowerDestroyed) {
            isAttacking = true;
            SetAnimBool("isSiegeAttacking", true);
            Invoke("Throw", throwTime);
        }
    }
    if (isSiegeTowerDestroyed) {
        SetAnimBool("isSiegeFalling", true);
        Fall();
        if (transform().position().y <= landPosY) Land();
    }
}

void TrooperController::Land() {
    SetAnimBool("isSiegeFalling", false);
    SetAnimBool("canAttack", true);
    // The tower is removed a little later; the trooper must outlive it, and its death must
    // still reach the wave it came with.
    if (auto* w = gameObject().GetComponentInParent<WageManager>()) waveMember = &w->gameObject();
    gameObject().DetachFromParent();
    isAttacking = false;
    isOnSiegeTower = false;
    attackTime = eng::Time::time() + waitAttackDuration;
    if (shadow) shadow->SetActive(true);
}

void TrooperController::Attack() {
    isAttacking = true;
    SetAnimBool(attackCondition, true);
    SetAnimBool("isRunning", false);
    Invoke("Throw", throwTime);
}

void TrooperController::Run() {
    const float step = speed * eng::Time::deltaTime();
    const eng::Vec3 right = transform().rotation() * eng::Vec3{1, 0, 0};
    transform().Translate(right * (isDesRight ? step : -step));
}

void TrooperController::Fall() { transform().Translate({0, -kSiegeFallSpeed * eng::Time::deltaTime(), 0}); }

void TrooperController::SetReachSiegeDes() {
    isReachDes = true;
    isReachSiegeDes = true;
}

void TrooperController::SetSiegeTowerDestroyed() {
    isSiegeTowerDestroyed = true;
    // A shot under way when the tower breaks is lost: left drawn, the bow would come up again on
    // landing with no arrow, and its end would push the first real shot a pause later.
    isAttacking = false;
    SetAnimBool("isSiegeAttacking", false);
    SetAnimBool(attackCondition, false);
}

void TrooperController::Throw() {
    if (!isAttacking) return;
    const eng::Vec3 at = throwPos ? throwPos->position() : transform().position();
    // Always toward the castle's side.
    Pools::Spawn(weapon, at, isDesRight ? 1.0f : -1.0f);
}

void TrooperController::CheckEndAttack() {
    if (!HasAnimationEnded(attackName) && !HasAnimationEnded("SiegeAttack")) return;
    isAttacking = false;
    attackTime = eng::Time::time() + waitAttackDuration;
    SetAnimBool(attackCondition, false);
    if (isOnSiegeTower) SetAnimBool("isSiegeAttacking", false);
}

void TrooperController::OnHurtEnded() { attackTime = eng::Time::time() + waitAttackDuration; }
