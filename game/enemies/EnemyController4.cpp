/*
 * Drives an enemy that shoots either from a siege tower or on foot. Start fixes its heading and
 * stop point, then Update chooses between the tower branch and the ground branch until isDead is
 * set. A shot begins by setting isAttacking and scheduling Throw, which spawns the weapon; the end
 * of the animation clears the flag and moves attackTime on. The tower steers its rider through
 * SetReachSiegeDes and SetSiegeTowerDestroyed, and Land hands it over to the ground branch. Deaths
 * by blow and by poison both go through Die and then Report.
 */
#include "game/enemies/EnemyController4.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/level/WageManager.h"

EnemyController4::EnemyController4() {
    // These strings are the names given to Invoke: "RecoverSpeed" in EnemyDamage::SlowDown,
    // "Deactive" in EnemyDamage::ReportDeath and "Throw" in this class. A name changed here has to
    // change there too.
    ExposeMethod("RecoverSpeed", [this] { RecoverSpeed(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
    ExposeMethod("Throw", [this] { Throw(); });
}

void EnemyController4::Start() {
    anim = gameObject().GetComponent<eng::Animator>();

    isReachDes = isReachSiegeDes = isSiegeTowerDestroyed = false;
    isAttacking = isHurt = isDead = isPoisoned = isSlowDowned = false;
    // RecoverSpeed goes back to this value, so it is taken before a slow-down can touch speed.
    startSpeed = speed;
    const float x = transform().position().x;
    isDesRight = x <= 0;
    lastCollideTime = 0;

    if (isOnSiegeTower) {
        // The tower turns its whole load; the shadow is the tower's until the drop.
        if (shadow) shadow->SetActive(false);
    } else {
        // Art drawn facing right is flipped when the trooper starts on the right and heads left;
        // art drawn facing left is flipped in the opposite case.
        if ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)) EnemyDamage::Turn(transform());
        SetAnimBool("isRunning", true);
    }
    desPosX = eng::Random::Range(firstPosX, secondPosX);
    // Starting at x = -12 with a draw of 6 gives a stop at -6, which is reached by walking right.
    if (x < 0) desPosX = -desPosX;

    health = EnemyDamage::ScaledByDifficulty(health);
    // Taken after the scaling, so that health / startHealth starts at 1 and the bar at full.
    startHealth = health;
    exp = EnemyDamage::ScaledExp(exp);
}

void EnemyController4::Update() {
    if (isDead) return;

    if (isOnSiegeTower) {
        UpdateOnTower();
    } else if (!isReachDes) {
        if (!isAttacking && !isHurt) {
            SetAnimBool("isRunning", true);
            Run();
        }
        const float x = transform().position().x;
        // The comparison follows the heading because one frame's step can carry the trooper past
        // the point instead of exactly onto it.
        if ((x >= desPosX && isDesRight) || (x <= desPosX && !isDesRight)) {
            isReachDes = true;
            SetAnimBool("canAttack", true);
            // Makes the first shot due at once. It starts in the next Update, since this branch
            // excludes the attack branch.
            attackTime = eng::Time::time();
        }
    } else if (!isAttacking && !isHurt && eng::Time::time() >= attackTime) {
        Attack();
    }

    CheckEndAnimation();
}

void EnemyController4::UpdateOnTower() {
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
        // Tested after the step, so the trooper comes to rest at landPosY or less than one frame's
        // fall below it.
        if (transform().position().y <= landPosY) Land();
    }
}

void EnemyController4::Land() {
    SetAnimBool("isSiegeFalling", false);
    SetAnimBool("canAttack", true);
    // The tower is removed a little later; the trooper must outlive it, and its death must
    // still reach the wave it came with.
    if (auto* w = gameObject().GetComponentInParent<WageManager>()) wave = &w->gameObject();
    // Has to follow the wave lookup, which searches the very ancestors that this call cuts off.
    gameObject().DetachFromParent();
    isAttacking = false;
    // Update takes the ground branch from the next frame. If the tower had arrived, isReachDes is
    // already set and the trooper shoots from where it landed; otherwise it first walks to
    // desPosX.
    isOnSiegeTower = false;
    attackTime = eng::Time::time() + waitAttackDuration;
    if (shadow) shadow->SetActive(true);
}

void EnemyController4::Attack() {
    isAttacking = true;
    SetAnimBool(attackCondition, true);
    SetAnimBool("isRunning", false);
    Invoke("Throw", throwTime);
}

void EnemyController4::Run() {
    const float step = speed * eng::Time::deltaTime();
    // Turn flips only the x scale, never the rotation, so this vector does not tell the facing and
    // the sign of the step must come from isDesRight.
    const eng::Vec3 right = transform().rotation() * eng::Vec3{1, 0, 0};
    transform().Translate(right * (isDesRight ? step : -step));
}

void EnemyController4::Fall() { transform().Translate({0, -kSiegeFallSpeed * eng::Time::deltaTime(), 0}); }

void EnemyController4::SetReachSiegeDes() {
    isReachDes = true;
    isReachSiegeDes = true;
}

void EnemyController4::SetSiegeTowerDestroyed() {
    isSiegeTowerDestroyed = true;
    // A shot under way when the tower breaks is lost: left drawn, the bow would come up again on
    // landing with no arrow, and its end would push the first real shot a pause later.
    isAttacking = false;
    SetAnimBool("isSiegeAttacking", false);
    SetAnimBool(attackCondition, false);
}

void EnemyController4::takeDamage(float damage) {
    if (isDead) return;

    // The window guards health only. The interruption further down is decided for every blow on a
    // living trooper, even one that came too early to cost health.
    if (EnemyDamage::PassHitWindow(lastCollideTime)) {
        const bool killed =
            EnemyDamage::LoseHealth(health, damage, healthBar, startHealth, transform().position());
        EnemyDamage::PlayHitSound();
        if (killed) {
            Die();
            EnemyDamage::SpawnSkull(transform().position());
            Report();
        }
    }

    // With difficult at 2, an attack under way breaks when the draw exceeds 0.4, about 60 % of the
    // time.
    if (EnemyDamage::IsInterrupted(isHurt, isAttacking, isDead, difficult)) {
        isAttacking = false;
        isHurt = true;
        SetAnimBool("isHurt", true);
        SetAnimBool(attackCondition, false);
    }
}

void EnemyController4::Die() {
    isDead = true;
    SetAnimBool("isDead", true);
    SpawnCoins();
    EnemyDamage::HideHud(canvas, shadow);
}

// While wave is null, the search starts at the trooper itself, which works as long as it still
// hangs under its tower.
void EnemyController4::Report() { EnemyDamage::ReportDeath(*this, exp, wave); }

void EnemyController4::ReceivePoision(float poisonDamage, float poisonDuration) {
    if (isPoisoned) return;
    isPoisoned = true;
    StartCoroutine(TakePoisonDamage(poisonDamage, poisonDuration));
}

eng::Routine EnemyController4::TakePoisonDamage(float poisonDamage, float poisonDuration) {
    // The callback repeats the killing branch of takeDamage, but leaves no skull and plays no hit
    // sound.
    return EnemyDamage::PoisonTicks(*this, poisonDamage, poisonDuration, [this] {
        Die();
        SetAnimBool("isHurt", true);
        SetAnimBool("isAttacking", false);
        Report();
    });
}

void EnemyController4::ReceiveSlowDown(float slowDownSpeedPercentage, float slowDownSpeedDuration) {
    EnemyDamage::SlowDown(*this, isSlowDowned, speed, slowDownSpeedPercentage, slowDownSpeedDuration);
}

void EnemyController4::RecoverSpeed() {
    isSlowDowned = false;
    speed = startSpeed;
}

void EnemyController4::Deactive() { gameObject().SetActive(false); }

void EnemyController4::Throw() {
    // A blow or the tower's fall can clear isAttacking while this call is still pending; the shot
    // is then dropped.
    if (!isAttacking) return;
    const eng::Vec3 at = throwPos ? throwPos->position() : transform().position();
    // Always toward the castle's side.
    EnemyDamage::Spawn(weapon, at, isDesRight ? 1.0f : -1.0f);
}

float EnemyController4::getAttackChance() const { return EnemyDamage::AttackChance(difficult); }

void EnemyController4::CheckEndAnimation() {
    CheckEndAttack();
    CheckEndHurt();
}

void EnemyController4::CheckEndAttack() {
    // The ground attack and the tower attack may use different animation states, so either one
    // ending closes the shot.
    if (!EnemyDamage::HasAnimationEnded(anim, attackName) && !EnemyDamage::HasAnimationEnded(anim, "SiegeAttack"))
        return;
    isAttacking = false;
    // The pause runs from the end of the animation, not from the shot: ending at 20 s with a pause
    // of 1 allows the next attack at 21 s.
    attackTime = eng::Time::time() + waitAttackDuration;
    SetAnimBool(attackCondition, false);
    if (isOnSiegeTower) SetAnimBool("isSiegeAttacking", false);
}

void EnemyController4::CheckEndHurt() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Hurt")) return;
    isHurt = false;
    // Recovery costs a full pause as well, so a trooper does not shoot the moment it stops
    // reeling.
    attackTime = eng::Time::time() + waitAttackDuration;
    SetAnimBool("isHurt", false);
}

void EnemyController4::SpawnDamage(float damage) { EnemyDamage::SpawnDamage(damage, transform().position()); }

void EnemyController4::SpawnCoins() { EnemyDamage::SpawnCoins(coins, transform().position()); }

void EnemyController4::SetAnimBool(std::string_view name, bool value) {
    if (anim && !name.empty()) anim->SetBool(name, value);
}
