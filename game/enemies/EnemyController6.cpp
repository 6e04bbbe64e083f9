/*
 * Runs an enemy back and forth between two limits and lets its rider strike at the knight on the
 * way. The parts have separate animators: the mount's shows the running, the rider's shows attack,
 * hurt and death. Each Update turns at a limit, moves, then tests for a strike, with
 * isTurnAttackUsed allowing one strike per pass. Being hurt affects only the rider, so the
 * movement goes on until isDead stops Update. Die and then EnemyDamage::ReportDeath close both
 * kinds of death, by blow and by poison.
 */
#include "game/enemies/EnemyController6.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/EnemyDamage.h"
#include "game/knight/KnightController.h"

namespace {

// Either part may lack an animator; the call is then skipped.
void SetBool(eng::Animator* anim, const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

eng::Animator* AnimatorOf(const eng::GameObject* o) { return o ? o->GetComponent<eng::Animator>() : nullptr; }

}  // namespace

EnemyController6::EnemyController6() {
    ExposeMethod("RecoverSpeed", [this] { RecoverSpeed(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void EnemyController6::Start() {
    alienMonsterAnim = AnimatorOf(alienMonster);
    skeletonAnim = AnimatorOf(skeletonWarrior);
    // Looked up once. Without a knight at this moment enemy stays null, and CanAttack then refuses
    // every strike.
    enemy = KnightController::Instance ? &KnightController::Instance->gameObject() : nullptr;

    isAttacking = isTurnAttackUsed = isHurt = isDead = isPoisoned = isSlowDowned = false;
    startSpeed = speed;
    const float x = transform().position().x;
    isDesRight = x <= 0;
    lastCollideTime = 0;

    // Flips the art only if its drawn side disagrees with the first heading; from then on each
    // turn at a limit flips both together.
    if ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)) EnemyDamage::Turn(transform());

    health = EnemyDamage::ScaledByDifficulty(health);
    // Follows the scaling so that the bar measures against the scaled health.
    startHealth = health;
    exp = EnemyDamage::ScaledExp(exp);
    SetBool(alienMonsterAnim, "isRunning", true);
}

void EnemyController6::Update() {
    if (isDead) return;

    const float x = transform().position().x;
    // The heading is part of the test so that one crossing turns the enemy once. At x = 14.1
    // heading right it turns; in the next frame it may still be beyond 14, but it now heads left
    // and the test fails.
    if ((x >= limitPosX && isDesRight) || (x <= -limitPosX && !isDesRight)) {
        isTurnAttackUsed = false;  // a new pass, a new strike
        isDesRight = !isDesRight;
        EnemyDamage::Turn(transform());
    }

    Run();

    // Comes after Run, so the distance is measured from this frame's position.
    if (CanAttack() && !isAttacking && !isTurnAttackUsed) {
        isAttacking = true;
        // Spent when the strike starts, not when it ends. A strike broken by a blow is therefore
        // not tried again before the next turn.
        isTurnAttackUsed = true;
        SetBool(skeletonAnim, "isAttacking", true);
    }

    CheckEndAnimation();
}

bool EnemyController6::CanAttack() const {
    if (!enemy) return false;
    const float x = transform().position().x;
    const float knightX = enemy->transform().position().x;
    // Only the x distance counts; height plays no part.
    if (std::fabs(x - knightX) > attackDistance) return false;
    // With a reach of 1.2, at x = 3 and heading right, a knight at 4 is struck, while one at 2.5
    // is near enough but already behind. A knight at the same x counts as ahead either way.
    return isDesRight ? knightX >= x : knightX <= x;
}

void EnemyController6::Run() {
    // Neither isHurt nor isAttacking is consulted; only a slow-down changes the pace.
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isDesRight ? step : -step, 0, 0});
}

void EnemyController6::takeDamage(float damage) {
    if (isDead) return;

    // Guards the loss of health and the hit sound. The interruption check below runs for early
    // blows too.
    if (EnemyDamage::PassHitWindow(lastCollideTime)) {
        const bool killed =
            EnemyDamage::LoseHealth(health, damage, healthBar, startHealth, transform().position());
        EnemyDamage::PlayHitSound();
        if (killed) {
            // The skeleton falls off; the mount's body stays where it stopped, without a skull.
            Die();
            EnemyDamage::ReportDeath(*this, exp);
        }
    }

    if (EnemyDamage::IsInterrupted(isHurt, isAttacking, isDead, difficult)) {
        // Frees the flag here because a broken attack animation may never reach the end that
        // CheckEndAttack waits for.
        isAttacking = false;
        isHurt = true;
        SetBool(skeletonAnim, "isHurt", true);
        SetBool(skeletonAnim, "isAttacking", false);
    }
}

void EnemyController6::Die() {
    isDead = true;
    SetBool(skeletonAnim, "isDead", true);
    // Update no longer moves the enemy once isDead is set, so the running animation has to stop
    // with it.
    SetBool(alienMonsterAnim, "isRunning", false);
    SpawnCoins();
    if (canvas) canvas->SetEnabled(false);
}

void EnemyController6::ReceivePoision(float poisonDamage, float poisonDuration) {
    if (isPoisoned) return;
    isPoisoned = true;
    StartCoroutine(TakePoisonDamage(poisonDamage, poisonDuration));
}

eng::Routine EnemyController6::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    // The callback mirrors a killing blow, and adds the hurt pose and the end of the attack, which
    // takeDamage leaves to its interruption check.
    return EnemyDamage::PoisonTicks(*this, poisonDamage, poisonDuration, [this] {
        Die();
        SetBool(skeletonAnim, "isHurt", true);
        SetBool(skeletonAnim, "isAttacking", false);
        EnemyDamage::ReportDeath(*this, exp);
    });
}

void EnemyController6::ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration) {
    EnemyDamage::SlowDown(*this, isSlowDowned, speed, slowDownSpeedPercentage, slowDownSpeedDuration);
}

void EnemyController6::RecoverSpeed() {
    // Clearing the flag lets the next slow-down take hold; until then EnemyDamage::SlowDown
    // ignores new ones.
    isSlowDowned = false;
    speed = startSpeed;
}

void EnemyController6::Deactive() { gameObject().SetActive(false); }

float EnemyController6::getAttackChance() const { return EnemyDamage::AttackChance(difficult); }

void EnemyController6::CheckEndAnimation() {
    CheckEndAttack();
    CheckEndHurt();
}

void EnemyController6::CheckEndAttack() {
    if (!EnemyDamage::HasAnimationEnded(skeletonAnim, "Attack")) return;
    // No pause is set here, since isTurnAttackUsed already holds back the next strike until the
    // enemy turns.
    isAttacking = false;
    SetBool(skeletonAnim, "isAttacking", false);
}

void EnemyController6::CheckEndHurt() {
    if (!EnemyDamage::HasAnimationEnded(skeletonAnim, "Hurt")) return;
    isHurt = false;
    SetBool(skeletonAnim, "isHurt", false);
}

void EnemyController6::SpawnDamage(float damage) { EnemyDamage::SpawnDamage(damage, transform().position()); }

void EnemyController6::SpawnCoins() { EnemyDamage::SpawnCoins(coins, transform().position()); }
