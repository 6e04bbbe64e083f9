#include "game/enemies/ArrowController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/WeaponHits.h"

ArrowController::ArrowController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void ArrowController::OnObjectSpawn() {
    // The template value is kept aside so every flight scales it afresh instead of compounding.
    if (!baseTaken_) {
        baseTaken_ = true;
        baseDamage_ = damage;
    }
    damage = WeaponHits::ScaledDamage(baseDamage_);

    eng::Transform& t = transform();
    isFacingRight = t.localScale().x > 0;
    isSiegeArrow = t.position().y >= 0;
    if (isSiegeArrow) {
        angle = isFacingRight ? -kSiegeAngle : kSiegeAngle;
        // Only the angle about z exists in the 2D transforms.
        t.SetRotation(eng::Quat::Euler(0, 0, angle));
        // Its shadow stays hidden on later flights: a template hides it for good or not at all.
        if (shadow) shadow->SetActive(false);
    }
    Invoke("Deactive", aliveTime);
}

void ArrowController::Update() {
    eng::Transform& t = transform();
    const float distance = speed * eng::Time::deltaTime();
    if (isSiegeArrow) {
        const eng::Vec3 step = t.rotation() * eng::Vec3{distance, 0, 0};
        t.Translate(isFacingRight ? step : eng::Vec3{-step.x, -step.y, -step.z});
    } else {
        t.Translate({isFacingRight ? distance : -distance, 0, 0});
    }
}

void ArrowController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!gameObject().activeSelf()) return;  // already spent on an earlier contact of this step
    const eng::Vec3 at = transform().position();
    if (other.CompareTag("Castle")) {
        if (WeaponHits::HurtCastle(other, damage, at.x))
            WeaponHits::SpawnEffect("IceDust", other, at, WeaponHits::kArrowDustLift);
        Deactive();
    } else if (other.CompareTag("Player")) {
        if (WeaponHits::HurtKnight(other, damage))
            WeaponHits::SpawnEffect("KnightBlood", other, at, WeaponHits::kBloodLift);
        Deactive();
    }
}

void ArrowController::Deactive() {
    // The next thrower's factor must start from a right-facing missile of the template's size.
    eng::Vec3 scale = transform().localScale();
    scale.x = std::fabs(scale.x);
    transform().SetLocalScale(scale);
    gameObject().SetActive(false);
}
