/*
 * Turns a contact of the ram with the castle into damage and, only when a castle took the blow,
 * into dust shifted the way the owner faces.
 */
#include "game/enemies/RamController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/WeaponHits.h"

// Overwrites the field with its scaled value, so a second run would scale it twice.
void RamController::Start() { damage = WeaponHits::ScaledDamage(damage); }

void RamController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.CompareTag("Castle")) return;
    if (!WeaponHits::HurtCastle(other, damage, transform().position().x)) return;
    // With the nearest wall point at x = 5, a ram going right puts its dust at 5.75.
    const float shift = OwnerGoesRight(other) ? kDustShift : -kDustShift;
    WeaponHits::SpawnEffect("IceDust", other, transform().position(), kDustLift, shift);
}

bool RamController::OwnerGoesRight(const eng::Collider2D& castle) const {
    if (auto* rammer = gameObject().GetComponentInParent<RammerController>()) return rammer->GetDesRight();
    // Shared by all rams, so the warning is logged once, not at every blow.
    static bool warned = false;
    if (!warned) {
        warned = true;
        eng::Log::Warning(
            "RamController: not below a rammer (RammerController); the dust goes toward the castle");
    }
    // Without its rammer the weapon still knows which way the wall lies.
    return castle.bounds().center().x >= transform().position().x;
}
