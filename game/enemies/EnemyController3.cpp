/*
 * Paces an enemy between two x marks and starts a throw on reaching each one. isDesSecondPosX
 * names the mark it is heading for: CheckAttackPos() compares the position with that mark, starts
 * the attack and flips the flag, while Run() and ChangeDirection() read the flag to choose the
 * way. Movement waits while an attack or a hurt is running. Start() has to settle the side and the
 * marks before any of this works.
 */
#include "game/enemies/EnemyController3.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/knight/KnightController.h"

// AdjustDirection() is not registered, since Attack() calls it directly and nothing here schedules
// it.
EnemyController3::EnemyController3() {
    ExposeMethod("RecoverSpeed", [this] { RecoverSpeed(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
    ExposeMethod("Throw", [this] { Throw(); });
}

void EnemyController3::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    enemy = KnightController::Instance ? &KnightController::Instance->gameObject() : nullptr;

    isAttacking = isHurt = isDead = isPoisoned = isSlowDowned = false;
    isDesSecondPosX = true;
    startSpeed = speed;
    const float x = transform().position().x;
    isDesRight = x <= 0;
    lastCollideTime = 0;
    // On the left 12 and 6 become -12 and -6, so the first mark stays the outer one on either
    // side. The fields themselves change, so a second Start() there would flip them back.
    if (x <= 0) {
        firstPosX = -firstPosX;
        secondPosX = -secondPosX;
    }

    if ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)) EnemyDamage::Turn(transform());

    health = EnemyDamage::ScaledByDifficulty(health);
    startHealth = health;
    exp = EnemyDamage::ScaledExp(exp);
    SetAnimBool("isRunning", true);
}

void EnemyController3::Update() {
    if (isDead) return;
    // Comes before the movement: at a mark Attack() sets isAttacking, and the enemy already stands
    // still in the same frame.
    CheckAttackPos();
    if (!isAttacking && !isHurt) {
        SetAnimBool("isRunning", true);
        Run();
    }
    CheckEndAnimation();
}

void EnemyController3::CheckAttackPos() {
    const float x = transform().position().x;
    // The start beyond the outer mark throws nothing: the first leg heads inward.
    if (isDesRight) {
        // An enemy from x = -15 passes -12 without a throw, attacks at -6, walks back, attacks at
        // -12 and turns inward again. The tests take in positions past the mark because a step can
        // carry it over.
        if (x >= secondPosX && isDesSecondPosX) {
            Attack();
            // Flipped at once, while the enemy still stands at the mark; otherwise each frame
            // spent there would start another attack.
            isDesSecondPosX = false;
        }
        if (x <= firstPosX && !isDesSecondPosX) {
            Attack();
            isDesSecondPosX = true;
        }
    } else {
        // The mirror image for the right side, where inward means a falling x, from 12 down to 6.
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

void EnemyController3::Attack() {
    AdjustDirection();
    isAttacking = true;
    SetAnimBool("isAttacking", true);
    SetAnimBool("isRunning", false);
    // If a blow clears isAttacking before throwTime is up, the missile is lost. The mark has been
    // switched by then, so the next attack comes at the other one.
    Invoke("Throw", throwTime);
}

void EnemyController3::Run() {
    const float step = speed * eng::Time::deltaTime();
    // Equal flags mean right. An enemy from the left goes right towards the inner mark and left
    // towards the outer one; for an enemy from the right it is the other way round.
    const bool right = isDesRight == isDesSecondPosX;  // inward on the way to the inner mark
    transform().Translate({right ? step : -step, 0, 0});
}

// Works out the sign of the x scale from scratch; fabs() drops whatever sign AdjustDirection()
// left behind. Drawn facing left and starting on the left, the enemy gets -1 on the way in, which
// mirrors it to the right, and 1 on the way out.
void EnemyController3::ChangeDirection() {
    float s = isDesRight == isOriginalRight ? 1.0f : -1.0f;
    if (!isDesSecondPosX) s = -s;
    eng::Vec3 scale = transform().localScale();
    scale.x = s * std::fabs(scale.x);
    transform().SetLocalScale(scale);
}

void EnemyController3::AdjustDirection() {
    // Without a knight it faces x = 0, the centre of the field.
    EnemyDamage::FaceTowards(transform(), isOriginalRight, enemy ? enemy->transform().position().x : 0.0f);
}

void EnemyController3::takeDamage(float damage) {
    if (isDead) return;

    if (EnemyDamage::PassHitWindow(lastCollideTime)) {
        eng::Log::Debug("In take damage..");
        const bool killed =
            EnemyDamage::LoseHealth(health, damage, healthBar, startHealth, transform().position());
        EnemyDamage::PlayHitSound();
        if (killed) {
            // Die() goes first, so isDead is already true when IsInterrupted() receives it below.
            Die();
            EnemyDamage::SpawnSkull(transform().position());
            EnemyDamage::ReportDeath(*this, exp);
        }
    }

    if (EnemyDamage::IsInterrupted(isHurt, isAttacking, isDead, difficult)) {
        isAttacking = false;
        isHurt = true;
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
    }
}

void EnemyController3::Die() {
    isDead = true;
    SetAnimBool("isDead", true);
    SpawnCoins();
    EnemyDamage::HideHud(canvas, shadow);
}

void EnemyController3::ReceivePoision(float poisonDamage, float poisonDuration) {
    if (isPoisoned) return;
    isPoisoned = true;
    StartCoroutine(TakePoisonDamage(poisonDamage, poisonDuration));
}

eng::Routine EnemyController3::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    // The lambda is what a poison death does to this enemy: coins through Die() and the exp
    // report, but no SpawnSkull() as after a blow.
    return EnemyDamage::PoisonTicks(*this, poisonDamage, poisonDuration, [this] {
        Die();
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
        EnemyDamage::ReportDeath(*this, exp);
    });
}

void EnemyController3::ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration) {
    EnemyDamage::SlowDown(*this, isSlowDowned, speed, slowDownSpeedPercentage, slowDownSpeedDuration);
}

void EnemyController3::RecoverSpeed() {
    isSlowDowned = false;
    speed = startSpeed;
}

void EnemyController3::Deactive() { gameObject().SetActive(false); }

void EnemyController3::Throw() {
    if (!isAttacking) return;
    const eng::Vec3 at = throwPos ? throwPos->position() : transform().position();
    // The last argument is 1 for right and -1 for left. The enemy is turned to the knight only
    // when the attack starts, so the missile goes to the side he was on then, even if he has
    // crossed over since.
    EnemyDamage::Spawn(weapon, at, CheckFacingRight() ? 1.0f : -1.0f);
}

bool EnemyController3::CheckFacingRight() const { return EnemyDamage::FacesRight(isOriginalRight, transform()); }

float EnemyController3::getAttackChance() const { return EnemyDamage::AttackChance(difficult); }

void EnemyController3::CheckEndAnimation() {
    CheckEndAttack();
    CheckEndHurt();
}

void EnemyController3::CheckEndAttack() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Attack")) return;
    // No pause: the next throw comes at the next mark.
    isAttacking = false;
    SetAnimBool("isAttacking", false);
    // The enemy still faces the knight from Attack(). isDesSecondPosX was flipped back then, so it
    // already names the mark to walk to next.
    ChangeDirection();
}

void EnemyController3::CheckEndHurt() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Hurt")) return;
    // No pause is set here either: unless an attack is running, the next Update() walks on towards
    // the same mark.
    isHurt = false;
    SetAnimBool("isHurt", false);
}

void EnemyController3::SpawnDamage(float damage) { EnemyDamage::SpawnDamage(damage, transform().position()); }

void EnemyController3::SpawnCoins() { EnemyDamage::SpawnCoins(coins, transform().position()); }

void EnemyController3::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}
