/*
 * Holds the shared steps of hurting, slowing, turning and removing an enemy as free functions
 * without state of their own. Callers pass in their fields, and those taken by reference, such as
 * health, speed and the time of the last hit, are updated in place. A blow normally runs through
 * PassHitWindow, LoseHealth and, if that returns true, ReportDeath, with IsInterrupted deciding
 * the stagger last. SlowDown and ReportDeath schedule methods by name, so the enemy must have
 * exposed "RecoverSpeed" and "Deactive".
 */
#include "game/enemies/EnemyDamage.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/knight/KnightController.h"
#include "game/level/DamageNumbers.h"
#include "game/level/LevelManager.h"
#include "game/level/Spawn.h"
#include "game/level/WageManager.h"
#include "game/services/SoundManager.h"

namespace EnemyDamage {

float LevelDifficulty() { return LevelManager::Difficulty(); }

// A value of 10 at factor 1.25 gives 12.5 and becomes 12; at 1.75 it gives 17.5 and becomes 18.
float ScaledByDifficulty(float value) { return eng::RoundToEven(value * LevelDifficulty()); }

// The cap comes after the rounding: 30 at factor 1.5 gives 45 and is cut to 40.
float ScaledExp(float exp) { return std::min(ScaledByDifficulty(exp), kMaxExp); }

bool PassHitWindow(float& lastCollideTime) {
    const float now = eng::Time::time();
    // A rejected blow leaves lastCollideTime alone. Otherwise a steady stream of hits would keep
    // the window shut and never do damage again.
    if (now < lastCollideTime + kHitWindow) return false;
    lastCollideTime = now;
    return true;
}

void ShowHealth(eng::Image* healthBar, float health, float startHealth) {
    // The zero check avoids a division by zero and shows an empty bar; 7 of 10 gives a fill of
    // 0.7.
    if (healthBar) healthBar->SetFillAmount(startHealth != 0 ? health / startHealth : 0.0f);
}

void SpawnDamage(float damage, eng::Vec3 enemyPosition) {
    DamageNumbers::SpawnDamage(damage, enemyPosition, kNumberHeight);
}

bool LoseHealth(float& health, float amount, eng::Image* healthBar, float startHealth, eng::Vec3 at) {
    health -= amount;
    ShowHealth(healthBar, health, startHealth);
    SpawnDamage(amount, at);
    // Health is not clamped: 3 left and a loss of 5 leaves -2, and the digits still show 5.
    // Exactly 0 counts as killed.
    return health <= 0;
}

void SpawnCoins(std::span<const int> coins, eng::Vec3 at) {
    static constexpr std::string_view kCoinTags[] = {"SilverCoin", "GoldenCoin", "Diamond"};
    // Bounded by the shorter list, so {3, 1} drops three silver coins and one golden one and reads
    // no third entry.
    const std::size_t kinds = std::min(coins.size(), std::size(kCoinTags));
    for (std::size_t i = 0; i < kinds; ++i)
        for (int n = 0; n < coins[i]; ++n) Pools::Spawn(kCoinTags[i], at);
}

void SpawnSkull(eng::Vec3 at) { Pools::Spawn("Skull", at); }

void PlayHitSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayEnemyHitSound();
}

void HideHud(eng::Canvas* canvas, eng::GameObject* shadow) {
    if (canvas) canvas->SetEnabled(false);
    if (shadow) shadow->SetActive(false);
}

void ReportDeath(eng::Component& enemy, float exp, const eng::GameObject* waveMember) {
    // An enemy outside any wave still dies and gives its rewards; it is simply not counted.
    const eng::GameObject& member = waveMember ? *waveMember : enemy.gameObject();
    // Takes one off the count on each call, so callers must report a death only once.
    if (auto* wage = member.GetComponentInParent<WageManager>()) wage->DecreaseAliveEnemies();
    if (KnightController::Instance) KnightController::Instance->AddExp(exp);
    // The delay leaves the body in view; the object is still active until then, and callers rely
    // on isDead to ignore it.
    enemy.Invoke("Deactive", kRemoveDelay);
}

float AttackChance(int difficult) {
    switch (difficult) {
        case 1:
            return 0.2f;
        case 2:
            return 0.4f;
        case 3:
            return 0.9f;
        default:
            // The draw in IsInterrupted does not exceed 1, so with this value only a killing blow
            // breaks an attack.
            return 1.0f;
    }
}

bool IsInterrupted(bool isHurt, bool isAttacking, bool isDead, int difficult) {
    const float r = eng::Random::Range(0.0f, 1.0f);
    // Callers set isDead before asking; asked earlier, a killing blow would be treated like an
    // ordinary one.
    return !isHurt && (!isAttacking || r > AttackChance(difficult) || isDead);
}

bool HasAnimationEnded(const eng::Animator* anim, std::string_view stateName) {
    return anim && anim->HasFinished(stateName);
}

bool FacesRight(bool isOriginalRight, const eng::Transform& t) {
    const float sx = t.localScale().x;
    // Art drawn facing left looks right only when mirrored, that is with a negative x scale.
    return (isOriginalRight && sx > 0) || (!isOriginalRight && sx < 0);
}

void Turn(eng::Transform& t) {
    eng::Vec3 s = t.localScale();
    s.x = -s.x;
    t.SetLocalScale(s);
}

void FaceTowards(eng::Transform& t, bool isOriginalRight, float targetX) {
    const float x = t.position().x;
    if (x >= targetX && FacesRight(isOriginalRight, t)) Turn(t);
    // The two position tests exclude each other, so a turn made above is not undone here.
    if (x < targetX && !FacesRight(isOriginalRight, t)) Turn(t);
}

void SlowDown(eng::Component& enemy, bool& isSlowDowned, float& speed, float fraction, float seconds) {
    if (isSlowDowned) return;
    isSlowDowned = true;
    // Speed 2 with a fraction of 0.3 drops to 1.4. The flag set above keeps a second call from
    // cutting the reduced speed again.
    speed -= speed * fraction;
    enemy.Invoke("RecoverSpeed", seconds);
}

}  // namespace EnemyDamage
