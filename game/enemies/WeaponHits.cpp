/*
 * Finds the knight or castle behind a struck collider and passes the damage on, telling the caller
 * whether there was a target so that a miss leaves no effect.
 */
#include "game/enemies/WeaponHits.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/EnemyDamage.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/Spawn.h"

namespace WeaponHits {

float ScaledDamage(float damage) { return EnemyDamage::ScaledByDifficulty(damage); }

void SpawnEffect(std::string_view tag, const eng::Collider2D& struck, eng::Vec3 weaponPosition, float lift,
                 float shiftX) {
    const eng::Vec2 p = struck.ClosestPoint(weaponPosition);
    // The offsets are added after the nearest point is found: (6, 1) with lift 0.1 and shift -0.75
    // gives (5.25, 1.1).
    Pools::Spawn(tag, {p.x + shiftX, p.y + lift, 0});
}

bool HurtKnight(const eng::Collider2D& knightCollider, float damage) {
    auto* knight = knightCollider.gameObject().GetComponentInParent<KnightController>();
    if (!knight) return false;
    knight->TakeDamage(damage);
    return true;
}

bool HurtCastle(const eng::Collider2D& castleCollider, float damage, float weaponX) {
    auto* castle = castleCollider.gameObject().GetComponent<CastleController>();
    if (!castle) return false;
    castle->NoteBlowFrom(weaponX);
    castle->takeDamage(damage);
    // True means the blow was delivered, not that health was lost.
    return true;
}

}  // namespace WeaponHits
