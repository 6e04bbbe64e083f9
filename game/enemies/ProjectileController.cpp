/*
 * Carries a reused object through one flight at a time: OnObjectSpawn sets damage, direction and
 * the end timer, Update moves it, and Deactive ends it. The direction comes from the sign of the x
 * scale, so that must be set before OnObjectSpawn runs.
 */
#include "game/enemies/ProjectileController.h"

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
    transform().SetLocalScale({1, 1, 1});
    gameObject().SetActive(false);
}
