/*
 * Moves an enemy in a straight line to the castle and then repeats an attack there until it dies.
 * Start picks the heading from the side it stands on, and OnTriggerEnter2D switches Update from
 * walking to attacking by setting isReachCastle. Attacks here are only a flag and an animation;
 * CheckEndAttack clears both and sets attackTime for the next one. Blows and poison both end in
 * Die and then EnemyDamage::ReportDeath, after which Update does nothing.
 */
#include "game/enemies/EnemyController5.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/EnemyDamage.h"

EnemyController5::EnemyController5() {
    // Both names are scheduled from EnemyDamage, by SlowDown and ReportDeath, so they must match
    // the strings used there.
    ExposeMethod("RecoverSpeed", [this] { RecoverSpeed(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void EnemyController5::Start() {
    anim = gameObject().GetComponent<eng::Animator>();

    isReachCastle = isAttacking = isHurt = isDead = isPoisoned = isSlowDowned = false;
    // The undisturbed speed, kept for RecoverSpeed; speed itself shrinks during a slow-down.
    startSpeed = speed;
    const float x = transform().position().x;
    isDesRight = x <= 0;
    lastCollideTime = 0;

    // An enemy at x = 10 heads left, so art drawn facing right is flipped, while art drawn facing
    // left already looks the right way.
    if ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)) EnemyDamage::Turn(transform());

    health = EnemyDamage::ScaledByDifficulty(health);
    // Must follow the scaling, because the health bar divides by this value.
    startHealth = health;
    exp = EnemyDamage::ScaledExp(exp);
    SetAnimBool("isRunning", true);
}

void EnemyController5::Update() {
    if (isDead) return;

    // Nothing but Start clears isReachCastle, so after the first contact the enemy never walks
    // again, not even after being hurt.
    if (isReachCastle) {
        // attackTime alone paces the blows, and isAttacking keeps one from being started again
        // while its animation plays.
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

void EnemyController5::OnTriggerEnter2D(eng::Collider2D& other) {
    // Other triggers the enemy passes through must not stop its walk.
    if (!other.CompareTag("Castle")) return;
    isReachCastle = true;
    attackTime = eng::Time::time();  // the first blow comes at once
    SetAnimBool("isRunning", false);
    SetAnimBool("canAttack", true);
}

void EnemyController5::takeDamage(float damage) {
    if (isDead) return;
    eng::Log::Debug("In take damage");

    // After a blow accepted at 10 s, one at 10.1 s costs no health, while one at 10.125 s or later
    // does.
    if (EnemyDamage::PassHitWindow(lastCollideTime)) {
        const bool killed =
            EnemyDamage::LoseHealth(health, damage, healthBar, startHealth, transform().position());
        EnemyDamage::PlayHitSound();
        if (killed) {
            // Sets isDead before the interruption check below, which then breaks off an attack
            // under way whatever the draw.
            Die();
            EnemyDamage::SpawnSkull(transform().position());
            EnemyDamage::ReportDeath(*this, exp);
        }
    }

    // Also reached by blows that the window turned away, so a blow without damage can still
    // stagger the enemy.
    if (EnemyDamage::IsInterrupted(isHurt, isAttacking, isDead, difficult)) {
        isAttacking = false;
        isHurt = true;
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
    }
}

void EnemyController5::Die() {
    isDead = true;
    SetAnimBool("isDead", true);
    SpawnCoins();
    if (shadow) shadow->SetActive(false);
    if (canvas) canvas->SetEnabled(false);
}

void EnemyController5::ReceivePoision(float poisonDamage, float poisonDuration) {
    // A second poisoning is ignored while the flag is set, so two tick routines do not run side by
    // side.
    if (isPoisoned) return;
    isPoisoned = true;
    StartCoroutine(TakePoisonDamage(poisonDamage, poisonDuration));
}

eng::Routine EnemyController5::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    // Death by poison pays coins and experience just as a blow does, but spawns no skull.
    return EnemyDamage::PoisonTicks(*this, poisonDamage, poisonDuration, [this] {
        Die();
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
        EnemyDamage::ReportDeath(*this, exp);
    });
}

void EnemyController5::ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration) {
    EnemyDamage::SlowDown(*this, isSlowDowned, speed, slowDownSpeedPercentage, slowDownSpeedDuration);
}

void EnemyController5::RecoverSpeed() {
    isSlowDowned = false;
    // Assigning the saved value restores the speed exactly, where undoing the multiplication could
    // leave a rounding error.
    speed = startSpeed;
}

void EnemyController5::Deactive() { gameObject().SetActive(false); }

float EnemyController5::getAttackChance() const { return EnemyDamage::AttackChance(difficult); }

void EnemyController5::RunToCastle() {
    const float step = speed * eng::Time::deltaTime();
    // The step scales with the frame time, so the pace does not depend on the frame rate: speed 1
    // covers 0.02 in a frame of 0.02 s.
    transform().Translate({isDesRight ? step : -step, 0, 0});
}

void EnemyController5::CheckEndAnimation() {
    CheckEndAttack();
    CheckEndHurt();
}

void EnemyController5::CheckEndAttack() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Attack")) return;
    isAttacking = false;
    // With a pause of 1, an attack whose animation ends at 20 s is followed by the next from 21 s
    // on.
    attackTime = eng::Time::time() + waitAttackDuration;
    SetAnimBool("isAttacking", false);
}

void EnemyController5::CheckEndHurt() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Hurt")) return;
    isHurt = false;
    // Being hurt pushes the next attack back by a full pause, even when it was already due.
    attackTime = eng::Time::time() + waitAttackDuration;
    SetAnimBool("isHurt", false);
}

void EnemyController5::SpawnDamage(float damage) { EnemyDamage::SpawnDamage(damage, transform().position()); }

void EnemyController5::SpawnCoins() { EnemyDamage::SpawnCoins(coins, transform().position()); }

void EnemyController5::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}
