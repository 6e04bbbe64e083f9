#include "game/enemies/SwordController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/WeaponHits.h"

void SwordController::Start() { damage = WeaponHits::ScaledDamage(damage); }

void SwordController::OnTriggerEnter2D(eng::Collider2D& other) {
    // An enemy hunting the knight swings through the walls without harming them; a rider's
    // skeleton, which is no melee enemy, never harms them.
    const auto* owner = gameObject().GetComponentInParent<MeleeController>();
    const bool castleAllowed = owner && !owner->isDetectEnemy;
    const eng::Vec3 at = transform().position();

    if (castleAllowed && other.CompareTag("Castle") && WeaponHits::HurtCastle(other, damage, at.x))
        WeaponHits::SpawnEffect("IceDust", other, at, WeaponHits::kSwordDustLift);
    if (other.CompareTag("Player") && WeaponHits::HurtKnight(other, damage))
        WeaponHits::SpawnEffect("KnightBlood", other, at, WeaponHits::kBloodLift);
}
