#pragma once
#include <span>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

// The one way every damaging object of the knight's side hurts what it touched: the sword,
// the skills, the explosions, the cannon and the pet's sword. A strike finds the enemy or
// siege tower behind the struck collider, deals the blow, and marks the spot with an effect
// from the pool.
//
// The kinds of target live in one list beside the enemies (game/enemies/EnemyKinds.cpp): each
// enemy component in the order a struck object is searched, then the siege tower. A kind joins
// with one entry in that list. Tests run the same procedure over lists of their own (HitWith).
namespace Strike {

// Effects sit this far above the struck point: hit sparks and blood...
inline constexpr float kHitEffectLift = 0.2f;
// ...and the dust of splintering wood.
inline constexpr float kWoodDustLift = 0.035f;
inline constexpr std::string_view kWoodDust = "WoodDust";

// A second call on a struck enemy right after its damage; a tower never gets it.
struct EnemyExtra {
    enum class Kind { None, Poison, SlowDown };
    Kind kind = Kind::None;
    float amount = 0;    // poison damage per tick, or the fraction of speed taken away
    float duration = 0;  // seconds

    static constexpr EnemyExtra Poison(float poisonDamage, float seconds) {
        return {Kind::Poison, poisonDamage, seconds};
    }
    static constexpr EnemyExtra SlowDown(float fraction, float seconds) {
        return {Kind::SlowDown, fraction, seconds};
    }
};

struct Blow {
    float damage = 0;
    // Taken in this order, all at the same point, over an enemy that is still alive.
    std::span<const std::string_view> hitEffects;
    EnemyExtra extra;
    // The pet's sword marks every enemy it touches, without asking whether it has died.
    bool effectIgnoresDeath = false;
};

enum class Target { None, Enemy, Tower };

struct Result {
    // The collider was tagged "Enemy" or "Wood"; nothing at all happened otherwise.
    bool struck = false;
    Target target = Target::None;
    // The enemy is dead after this blow (killed by it or before it). Never set for a tower.
    bool isDead = false;
};

// "Enemy" (an enemy's hit collider) or "Wood" (a siege tower's).
bool IsStrikable(const eng::Collider2D& collider);

// The point of the struck collider's box nearest to the striker.
inline eng::Vec2 EffectPoint(const eng::Collider2D& struck, eng::Vec3 strikerPosition) {
    return struck.ClosestPoint(strikerPosition);
}

// One strike of the game's own target kinds. `strikerPosition` is the position of the object
// carrying the striking component.
Result Hit(const eng::Collider2D& struck, eng::Vec3 strikerPosition, const Blow& blow);
// Whether the first of the game's enemy kinds found on `object` or an ancestor is dead; false
// where there is none.
bool IsEnemyDead(const eng::GameObject& object);

// ---- The procedure over a list of kinds ----

// An enemy component: takeDamage(float), ReceivePoision and ReceiveSlowDown(float, float),
// and a readable isDead (the field, or GetDead()).
template <class E>
struct EnemyKind {
    using Type = E;
    static constexpr bool kIsEnemy = true;
};
// A siege tower: TakeDamage(float).
template <class T>
struct TowerKind {
    using Type = T;
    static constexpr bool kIsEnemy = false;
};
template <class... Kinds>
struct KindList {};

namespace detail {

// Marks the spot: the hit effects over a live enemy, wood dust over wood, nothing over a body.
void ShowEffects(const eng::Collider2D& struck, eng::Vec3 strikerPosition, const Blow& blow, const Result& r);

template <class E>
bool IsDead(const E& enemy) {
    if constexpr (requires { enemy.isDead; })
        return enemy.isDead;
    else
        return enemy.GetDead();
}

// Tries one kind on the struck object and its ancestors; true when it was there.
template <class K>
bool TryKind(const eng::GameObject& struckObject, const Blow& blow, Result& r) {
    auto* target = struckObject.GetComponentInParent<typename K::Type>();
    if (!target) return false;
    if constexpr (K::kIsEnemy) {
        target->takeDamage(blow.damage);
        switch (blow.extra.kind) {
            case EnemyExtra::Kind::Poison:
                target->ReceivePoision(blow.extra.amount, blow.extra.duration);
                break;
            case EnemyExtra::Kind::SlowDown:
                target->ReceiveSlowDown(blow.extra.amount, blow.extra.duration);
                break;
            case EnemyExtra::Kind::None:
                break;
        }
        r.target = Target::Enemy;
        // A body still takes the blow (it ignores it) but counts as dead.
        r.isDead = IsDead(*target);
    } else {
        target->TakeDamage(blow.damage);
        r.target = Target::Tower;
    }
    return true;
}

template <class K>
bool DeadIfThere(const eng::GameObject& object, bool& dead) {
    if constexpr (K::kIsEnemy) {
        const auto* enemy = object.GetComponentInParent<typename K::Type>();
        if (!enemy) return false;
        dead = IsDead(*enemy);
        return true;
    } else {
        return false;
    }
}

}  // namespace detail

// The first enemy kind of the list found on `object` or an ancestor (kind by kind, each
// searched up the whole chain, as a blow finds its target) is dead; a tower is never dead.
template <class... Kinds>
bool IsDeadWith(KindList<Kinds...>, const eng::GameObject& object) {
    bool dead = false;
    (detail::DeadIfThere<Kinds>(object, dead) || ...);
    return dead;
}

// The procedure: the tag first, then the first kind of the list found on the struck object
// or an ancestor takes the blow (kind by kind, each searched up the whole chain), then the
// effect. A struck collider with no target behind it still shows the effect of its tag.
template <class... Kinds>
Result HitWith(KindList<Kinds...>, const eng::Collider2D& struck, eng::Vec3 strikerPosition,
               const Blow& blow) {
    Result r;
    if (!IsStrikable(struck)) return r;
    r.struck = true;
    const eng::GameObject& object = struck.gameObject();
    (detail::TryKind<Kinds>(object, blow, r) || ...);
    detail::ShowEffects(struck, strikerPosition, blow, r);
    return r;
}

}  // namespace Strike
