#include "game/enemies/ProjectileController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/WeaponHits.h"

ProjectileController::ProjectileController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void ProjectileController::OnObjectSpawn() {
    // The template value is kept aside so every flight scales it afresh instead of compounding.
    if (!baseTaken_) {
        baseTaken_ = true;
        baseDamage_ = damage;
    }
    damage = WeaponHits::ScaledDamage(baseDamage_);
    isFacingRight = transform().localScale().x > 0;
    Invoke("Deactive", aliveTime);
}

void ProjectileController::Update() {
    const float distance = speed * eng::Time::deltaTime();
    transform().Translate({isFacingRight ? distance : -distance, 0, 0});
}

void ProjectileController::OnTriggerEnter2D(eng::Collider2D& other) {
    // A contact delivered after Deactive is ignored, so a spent object cannot hit again.
    if (!gameObject().activeSelf() || !other.CompareTag("Player")) return;
    if (WeaponHits::HurtKnight(other, damage))
        WeaponHits::SpawnEffect("KnightBlood", other, transform().position(), WeaponHits::kBloodLift);
    // The flight ends on the knight even when HurtKnight returns false; only the blood depends on
    // the result.
    Deactive();
}

void ProjectileController::Deactive() {
    // The next thrower's factor must start from a right-facing missile of the template's size.
    eng::Vec3 scale = transform().localScale();
    scale.x = std::fabs(scale.x);
    transform().SetLocalScale(scale);
    gameObject().SetActive(false);
}
