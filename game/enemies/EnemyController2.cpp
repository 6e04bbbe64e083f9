/*
 * Walks an enemy across the field until it detects the knight, then has it close in on him and
 * throw missiles. From then on Update() asks CanAttack() each frame: a yes starts a throw or holds
 * the enemy still, a no lets it chase once no attack or hurt is running. An attack is spread over
 * time: Update() sets isAttacking and schedules Throw(), which spawns the missile only if the flag
 * is still set, and CheckEndAttack() clears the flag and starts the pause. A blow can break in
 * between through takeDamage().
 */
#include "game/enemies/EnemyController2.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/knight/KnightController.h"

// The strings given to Invoke() in Update() and CheckEndAttack() have to match these names.
EnemyController2::EnemyController2() {
    ExposeMethod("AdjustDirection", [this] { AdjustDirection(); });
    ExposeMethod("RecoverSpeed", [this] { RecoverSpeed(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
    ExposeMethod("Throw", [this] { Throw(); });
}

void EnemyController2::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    enemy = KnightController::Instance ? &KnightController::Instance->gameObject() : nullptr;
    // Kept beside enemy because StopLimitX() needs the knight's limitPosX, while KnightX() needs
    // only his object.
    knight_ = KnightController::Instance;

    isDetectEnemy = isAttacking = isHurt = isDead = isPoisoned = isSlowDowned = false;
    startSpeed = speed;
    const float x = transform().position().x;
    isDesRight = x <= 0;
    lastCollideTime = 0;

    // Makes the enemy face inward before its first step: one drawn facing left that starts at x =
    // -8 is turned.
    if ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)) EnemyDamage::Turn(transform());

    health = EnemyDamage::ScaledByDifficulty(health);
    startHealth = health;
    exp = EnemyDamage::ScaledExp(exp);
    SetAnimBool("isRunning", true);
}

void EnemyController2::Update() {
    if (isDead) return;

    if (isDetectEnemy) {
        const bool canAttack = CanAttack();
        SetAnimBool("canAttack", canAttack);
        if (canAttack) {
            // attackTime is the earliest moment for the next attack; the end of an attack and the
            // end of a hurt both push it on.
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

// Lookout calls this as well, so it may run more than once for the same knight; setting the flag
// again changes nothing. Only Start() clears it, so the hunt is not given up when he gets away.
void EnemyController2::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.CompareTag("Player")) isDetectEnemy = true;
}

void EnemyController2::takeDamage(float damage) {
    if (isDead) return;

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

    if (EnemyDamage::IsInterrupted(isHurt, isAttacking, isDead, difficult)) {
        // This is what cancels a throw under way: the scheduled Throw() still runs, but finds the
        // flag false and returns.
        isAttacking = false;
        isHurt = true;
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
    }
}

void EnemyController2::Die() {
    isDead = true;
    SetAnimBool("isDead", true);
    SpawnCoins();
    EnemyDamage::HideHud(canvas, shadow);
}

void EnemyController2::ReceivePoision(float poisonDamage, float poisonDuration) {
    if (isPoisoned) return;
    isPoisoned = true;
    StartCoroutine(TakePoisonDamage(poisonDamage, poisonDuration));
}

// Not a coroutine itself: it hands back the routine that PoisonTicks() makes. The lambda is this
// enemy's own part of a poison death, with coins from Die() but no SpawnSkull() as in
// takeDamage().
eng::Routine EnemyController2::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    return EnemyDamage::PoisonTicks(*this, poisonDamage, poisonDuration, [this] {
        Die();
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
        EnemyDamage::ReportDeath(*this, exp);
    });
}

void EnemyController2::ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration) {
    EnemyDamage::SlowDown(*this, isSlowDowned, speed, slowDownSpeedPercentage, slowDownSpeedDuration);
}

void EnemyController2::RecoverSpeed() {
    isSlowDowned = false;
    speed = startSpeed;
}

void EnemyController2::Deactive() { gameObject().SetActive(false); }

void EnemyController2::Throw() {
    if (!isAttacking) return;
    // Without a throwPos the missile starts from the enemy's own position.
    const eng::Vec3 at = throwPos ? throwPos->position() : transform().position();
    // The facing is read when the missile leaves, not when the attack began. Update() keeps
    // turning the enemy while the knight is in reach, so one who crosses over during the swing is
    // still thrown at.
    EnemyDamage::Spawn(weapon, at, CheckFacingRight() ? 1.0f : -1.0f);
}

float EnemyController2::KnightX() const { return enemy ? enemy->transform().position().x : 0.0f; }

// Two tests have to pass. With a limitPosX of 9 and a knightReach of 1 the limit is 10: a thrower
// at x = 12 with the knight at 8 is near enough (4 against 5) but too far out, so it chases until
// it stands at 10 or less.
bool EnemyController2::CanAttack() const {
    const float x = transform().position().x;
    if (std::fabs(x - KnightX()) > attackDistance) return false;
    // Out beyond his reach it walks in first (chasing him is always inward from there).
    const float limit = StopLimitX();
    return limit <= 0 || std::fabs(x) <= limit;
}

float EnemyController2::StopLimitX() const {
    return knight_ ? knight_->limitPosX + knightReach : 0.0f;
}

bool EnemyController2::CheckFacingRight() const { return EnemyDamage::FacesRight(isOriginalRight, transform()); }

float EnemyController2::getAttackChance() const { return EnemyDamage::AttackChance(difficult); }

void EnemyController2::AdjustDirection() {
    EnemyDamage::FaceTowards(transform(), isOriginalRight, KnightX());
}

void EnemyController2::Run() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isDesRight ? step : -step, 0, 0});
}

// Turns after the step, so that the facing fits the new position.
void EnemyController2::chaseEnemy() {
    SetAnimBool("isRunning", true);
    RunToEnemy();
    AdjustDirection();
}

void EnemyController2::standStill() { SetAnimBool("isRunning", false); }

void EnemyController2::RunToEnemy() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({transform().position().x <= KnightX() ? step : -step, 0, 0});
}

void EnemyController2::CheckEndAnimation() {
    CheckEndAttack();
    CheckEndHurt();
}

void EnemyController2::CheckEndAttack() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Attack")) return;
    isAttacking = false;
    attackTime = eng::Time::time() + waitAttackDuration;
    Invoke("AdjustDirection", kAdjustDirectionDelay);
    SetAnimBool("isAttacking", false);
}

void EnemyController2::CheckEndHurt() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Hurt")) return;
    isHurt = false;
    // A hurt also delays the next attack. By default the pause is 1 s and throwTime 0.34 s, so a
    // Throw() left over from the broken attack has run before isAttacking can be true again. A
    // waitAttackDuration shorter than throwTime would lose that margin.
    attackTime = eng::Time::time() + waitAttackDuration;
    SetAnimBool("isHurt", false);
}

void EnemyController2::SpawnDamage(float damage) { EnemyDamage::SpawnDamage(damage, transform().position()); }

void EnemyController2::SpawnCoins() { EnemyDamage::SpawnCoins(coins, transform().position()); }

void EnemyController2::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}
