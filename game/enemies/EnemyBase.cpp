/*
 * Carries an enemy from its start through blows, poison and slow-downs to its death, leaving the
 * arithmetic to EnemyDamage and the differences between kinds to virtual hooks. StartEnemy has to
 * run first, since it looks up the animator and knight and sets the starting health and speed used
 * later. Blows and poison ticks drain the same health, and both ways of dying go through Die and
 * then ReportDeath. The isDead flag set there stops further blows and ends a running poison.
 */
#include "game/enemies/EnemyBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/knight/KnightController.h"

EnemyBase::EnemyBase() {
    ExposeMethod("RecoverSpeed", [this] { RecoverSpeed(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void EnemyBase::StartEnemy(bool faceInward) {
    anim = gameObject().GetComponent<eng::Animator>();
    enemy = KnightController::Instance ? &KnightController::Instance->gameObject() : nullptr;

    isAttacking = isHurt = isDead = isPoisoned = isSlowDowned = false;
    // Taken before a kind varies its speed, so RecoverSpeed returns to this value.
    startSpeed = speed;
    const float x = transform().position().x;
    isDesRight = x <= 0;
    lastCollideTime = 0;

    if (faceInward && ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)))
        EnemyDamage::Turn(transform());

    // Scaled in place, so a second call would scale the already scaled health and experience
    // again. The starting health is copied after the scaling.
    health = EnemyDamage::ScaledByDifficulty(health);
    startHealth = health;
    exp = EnemyDamage::ScaledExp(exp);
}

void EnemyBase::takeDamage(float damage) {
    if (IsGone()) return;

    const bool landed = EnemyDamage::PassHitWindow(lastCollideTime);
    // Runs before any health is lost, and also for blows the hit window turned away.
    OnBlow(landed);
    if (landed) {
        const bool killed =
            EnemyDamage::LoseHealth(health, damage, healthBar, startHealth, transform().position());
        EnemyDamage::PlayHitSound();
        if (killed) {
            Die();
            if (LeavesSkull()) EnemyDamage::SpawnSkull(transform().position());
            ReportDeath();
        }
    }

    // Tested even when the blow did not land. After a killing blow, Die has already set isDead by
    // this point.
    if (EnemyDamage::IsInterrupted(isHurt, isAttacking, isDead, difficult) && CanBeHurt()) {
        isAttacking = false;
        isHurt = true;
        SetAnimBool("isHurt", true);
        SetAnimBool(AttackParameter(), false);
    }
}

void EnemyBase::Die() {
    isDead = true;
    SetAnimBool("isDead", true);
    SpawnCoins();
    EnemyDamage::HideHud(canvas, shadow);
}

void EnemyBase::ReportDeath() { EnemyDamage::ReportDeath(*this, exp, waveMember); }

// Unlike a killing blow, this leaves no skull and plays no hit sound.
void EnemyBase::DieOfPoison() {
    Die();
    SetAnimBool("isHurt", true);
    SetAnimBool("isAttacking", false);
    ReportDeath();
}

void EnemyBase::ReceivePoision(float poisonDamage, float poisonDuration) {
    if (isPoisoned) return;
    // Set before the routine starts, so a second dose cannot start another one alongside it.
    isPoisoned = true;
    StartCoroutine(TakePoisonDamage(poisonDamage, poisonDuration));
}

eng::Routine EnemyBase::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    const float endTime = eng::Time::time() + poisonDuration;
    for (;;) {
        // A blow may have killed the enemy during the wait; without the isDead test, a tick could
        // run the death twice. A dose of 2.5 seconds ticks at about 0, 1 and 2, then ends at the
        // check near 3.
        if (eng::Time::time() >= endTime || isDead) {
            isPoisoned = false;
            co_return;
        }
        // Poison ignores the hit window, makes no sound and never interrupts.
        if (EnemyDamage::LoseHealth(health, poisonDamage, healthBar, startHealth, transform().position())) {
            DieOfPoison();
            co_await eng::WaitForSeconds{1};
            co_return;
        }
        co_await eng::WaitForSeconds{1};
    }
}

void EnemyBase::ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration) {
    EnemyDamage::SlowDown(*this, isSlowDowned, speed, slowDownSpeedPercentage, slowDownSpeedDuration);
}

void EnemyBase::RecoverSpeed() {
    isSlowDowned = false;
    speed = startSpeed;
}

void EnemyBase::Deactive() { gameObject().SetActive(false); }

bool EnemyBase::CheckFacingRight() const { return EnemyDamage::FacesRight(isOriginalRight, transform()); }

float EnemyBase::getAttackChance() const { return EnemyDamage::AttackChance(difficult); }

// Without a knight the target is 0, the centre of the field.
float EnemyBase::KnightX() const { return enemy ? enemy->transform().position().x : 0.0f; }

void EnemyBase::AdjustDirection() { EnemyDamage::FaceTowards(transform(), isOriginalRight, KnightX()); }

// The direction was fixed by the starting side, so passing the centre does not turn the enemy
// back.
void EnemyBase::RunToCastle() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isDesRight ? step : -step, 0, 0});
}

void EnemyBase::RunToEnemy() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({transform().position().x <= KnightX() ? step : -step, 0, 0});
}

void EnemyBase::CheckEndAnimation() {
    CheckEndAttack();
    CheckEndHurt();
}

void EnemyBase::CheckEndHurt() {
    if (!HasAnimationEnded("Hurt")) return;
    isHurt = false;
    OnHurtEnded();
    SetAnimBool("isHurt", false);
}

bool EnemyBase::HasAnimationEnded(std::string_view stateName) const {
    return EnemyDamage::HasAnimationEnded(anim, stateName);
}

void EnemyBase::SpawnDamage(float damage) { EnemyDamage::SpawnDamage(damage, transform().position()); }

void EnemyBase::SpawnCoins() { EnemyDamage::SpawnCoins(coins, transform().position()); }

void EnemyBase::SetAnimBool(std::string_view name, bool value) {
    // An empty name lets a kind whose AttackParameter is empty skip the switch.
    if (anim && !name.empty()) anim->SetBool(name, value);
}
