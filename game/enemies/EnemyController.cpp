/*
 * Runs a melee enemy through flags that Update() reads and that triggers, blows and poison set in
 * between. A falling enemy does nothing but fall; on the ground isReachCastle, then isDetectEnemy,
 * decides between striking the castle, fighting the knight and marching on. An attack or a hurt
 * begins by setting a flag together with its animator bool, and ends when CheckEndAnimation()
 * finds the animation over. Start() has to come first, since it finds the animator and the knight
 * and scales health and exp.
 */
#include "game/enemies/EnemyController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/knight/KnightController.h"

// Invoke() goes by name, so the string that CheckEndAttack() passes has to match the one
// registered here.
EnemyController::EnemyController() {
    ExposeMethod("AdjustDirection", [this] { AdjustDirection(); });
    ExposeMethod("RecoverSpeed", [this] { RecoverSpeed(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void EnemyController::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    enemy = KnightController::Instance ? &KnightController::Instance->gameObject() : nullptr;

    // isFalling is left out because it is a scene value, read further down.
    isDetectEnemy = isReachCastle = isAttacking = isHurt = isDead = false;
    isDeadOnAir = isPoisoned = isSlowDowned = false;
    // Saved before the random spread below: a speed of 1 that became 1.2 comes back as 1 in
    // RecoverSpeed().
    startSpeed = speed;

    const float x = transform().position().x;
    isDesRight = x <= 0;

    if (isFalling) {
        SetAnimBool("isFalling", true);
        if (shadow) shadow->SetActive(false);
    } else {
        SetAnimBool("isRunning", true);
    }

    lastCollideTime = 0;
    fallSpeed = kFallSpeed;

    // A little spread so a wave does not march in lockstep.
    const float r = eng::Random::RangeHalfOpen(1, 4);
    // The range splits into thirds: below 2 is slower, from 2 up to 3 keeps the scene speed, 3 and
    // above is faster. A speed of 1 becomes 0.8, 1 or 1.2.
    if (r < 2)
        speed -= 0.2f;
    else if (r >= 3)
        speed += 0.2f;

    // Turns an enemy that would walk in backwards: one drawn facing right that starts at x = 8 has
    // to go left.
    if ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)) EnemyDamage::Turn(transform());

    health = EnemyDamage::ScaledByDifficulty(health);
    // Taken after the scaling, so LoseHealth() is given the full health for this difficulty. The
    // scaling overwrites health itself, so a second Start() would scale it again.
    startHealth = health;
    exp = EnemyDamage::ScaledExp(exp);
}

void EnemyController::Update() {
    if (isDead) return;

    if (isFalling) {
        if (transform().position().y <= landPosY) {
            isFalling = false;
            if (shadow) shadow->SetActive(true);
            if (parachute) parachute->SetActive(false);
            // A kill in the air sets only isDeadOnAir, which lets Update() go on and bring the
            // body down. Setting isDead here is what stops it.
            if (isDeadOnAir) {
                isDead = true;
                SetAnimBool("isDead", true);
            } else {
                SetAnimBool("isFalling", false);
                SetAnimBool("isRunning", true);
            }
        }
        // The frame that finds the landing still takes this last step and returns, so running and
        // fighting begin on the next one.
        Fall();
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

// Whichever contact comes first shuts the other out, so the two flags are never both set. After
// Start() nothing here clears isDetectEnemy, so an enemy that has turned to the knight does not go
// back to the castle.
void EnemyController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.CompareTag("Castle") && !isDetectEnemy) {
        isReachCastle = true;
        SetAnimBool("isRunning", false);
        SetAnimBool("canAttack", true);
    }
    if (other.CompareTag("Player") && !isReachCastle) isDetectEnemy = true;
}

void EnemyController::takeDamage(float damage) {
    // A body still falling counts as dead too, or a further blow could kill and report it twice.
    if (isDead || isDeadOnAir) return;

    if (EnemyDamage::PassHitWindow(lastCollideTime)) {
        const bool killed =
            EnemyDamage::LoseHealth(health, damage, healthBar, startHealth, transform().position());
        EnemyDamage::PlayHitSound();
        if (killed) {
            Die();
            EnemyDamage::SpawnSkull(transform().position());
            EnemyDamage::ReportDeath(*this, exp);
        }
    }

    // A blow at the castle turns the enemy on the knight.
    if (isReachCastle) {
        isDetectEnemy = true;
        isReachCastle = false;
    }

    // Tested even for a blow that the hit window dropped. After a kill in the air isDead is still
    // false, so !isFalling is what keeps the falling body out of the hurt state.
    if (EnemyDamage::IsInterrupted(isHurt, isAttacking, isDead, difficult) && !isFalling) {
        isAttacking = false;
        isHurt = true;
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
    }
}

void EnemyController::Die() {
    if (isFalling) {
        // The body falls on and dies where it lands; its loot is lost in the air.
        isDeadOnAir = true;
    } else {
        isDead = true;
        SetAnimBool("isDead", true);
        SpawnCoins();
    }
    EnemyDamage::HideHud(canvas, shadow);
}

void EnemyController::ReceivePoision(float poisonDamage, float poisonDuration) {
    if (isPoisoned) return;
    isPoisoned = true;
    StartCoroutine(TakePoisonDamage(poisonDamage, poisonDuration));
}

// The end is tested after each wait and before the damage. A duration of 3 gives two ticks, at
// about 1 and 2 seconds, and the third wake-up only clears isPoisoned; a duration of 0.5 does no
// damage.
eng::Routine EnemyController::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    const float endTime = eng::Time::time() + poisonDuration;
    for (;;) {
        co_await eng::WaitForSeconds{1};
        if (eng::Time::time() >= endTime || isDead || isDeadOnAir) {
            isPoisoned = false;
            co_return;
        }
        // Poison ignores the hit window, makes no sound and never interrupts.
        if (EnemyDamage::LoseHealth(health, poisonDamage, healthBar, startHealth, transform().position())) {
            Die();
            SetAnimBool("isHurt", true);
            SetAnimBool("isAttacking", false);
            EnemyDamage::ReportDeath(*this, exp);
            co_return;
        }
    }
}

void EnemyController::ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration) {
    EnemyDamage::SlowDown(*this, isSlowDowned, speed, slowDownSpeedPercentage, slowDownSpeedDuration);
}

void EnemyController::RecoverSpeed() {
    isSlowDowned = false;
    speed = startSpeed;
}

void EnemyController::Deactive() { gameObject().SetActive(false); }

// Without a knight the answer is the centre of the field, so the enemy chases and faces that
// point.
float EnemyController::KnightX() const { return enemy ? enemy->transform().position().x : 0.0f; }

bool EnemyController::CanAttack() const {
    return std::fabs(transform().position().x - KnightX()) <= attackDistance;
}

bool EnemyController::CheckFacingRight() const { return EnemyDamage::FacesRight(isOriginalRight, transform()); }

float EnemyController::getAttackChance() const { return EnemyDamage::AttackChance(difficult); }

void EnemyController::AdjustDirection() {
    EnemyDamage::FaceTowards(transform(), isOriginalRight, KnightX());
}

void EnemyController::RunToCastle() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isDesRight ? step : -step, 0, 0});
}

// The side is worked out anew on each call, so the enemy follows a knight who has crossed over it.
void EnemyController::RunToEnemy() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({transform().position().x <= KnightX() ? step : -step, 0, 0});
}

void EnemyController::Fall() { transform().Translate({0, -fallSpeed * eng::Time::deltaTime(), 0}); }

void EnemyController::CheckEndAnimation() {
    CheckEndAttack();
    CheckEndHurt();
}

void EnemyController::CheckEndAttack() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Attack")) return;
    isAttacking = false;
    // The pause counts from the end of the attack: one that ends at 10 s with a waitAttackDuration
    // of 1 allows the next at 11 s.
    attackTime = eng::Time::time() + waitAttackDuration;
    // At the castle this is skipped, since it would turn the enemy away from its target and
    // towards the knight.
    if (!isReachCastle) Invoke("AdjustDirection", kAdjustDirectionDelay);
    SetAnimBool("isAttacking", false);
}

void EnemyController::CheckEndHurt() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Hurt")) return;
    isHurt = false;
    SetAnimBool("isHurt", false);
}

void EnemyController::SpawnDamage(float damage) { EnemyDamage::SpawnDamage(damage, transform().position()); }

void EnemyController::SpawnCoins() { EnemyDamage::SpawnCoins(coins, transform().position()); }

void EnemyController::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}
