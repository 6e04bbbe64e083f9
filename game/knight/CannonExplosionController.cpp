/*
 * Runs a pooled burst whose damage is worked out once at spawn, so each collider entering the
 * circle is struck with the same value. Two timers started at spawn end it in steps: the circle
 * goes off at 0.5 s and the object is hidden at 2.2 s.
 */
#include "game/knight/CannonExplosionController.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/knight/Strike.h"
#include "game/profile/KnightInfosController.h"

namespace {
constexpr std::array<std::string_view, 1> kHitEffects{"Hit"};
}

CannonExplosionController::CannonExplosionController() {
    ExposeMethod("DeactiveCollider", [this] { DeactiveCollider(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

eng::CircleCollider2D* CannonExplosionController::Collider() {
    if (!collider_) collider_ = gameObject().GetComponent<eng::CircleCollider2D>();
    return collider_;
}

void CannonExplosionController::OnObjectSpawn() {
    // A profile damage of 7 gives 11.9, made 12. Without a profile the value of the previous spawn
    // stays, or 0 at first.
    if (KnightInfosController::Instance)
        damage = eng::RoundToEven(KnightInfosController::Instance->damage * kDamageFactor);
    // A reused object comes back with the circle that DeactiveCollider switched off.
    if (eng::CircleCollider2D* c = Collider()) c->SetEnabled(true);
    Invoke("DeactiveCollider", kHurtSeconds);
    Invoke("Deactive", kLifeSeconds);
}

void CannonExplosionController::OnTriggerEnter2D(eng::Collider2D& other) {
    Strike::Blow blow;
    blow.damage = damage;
    blow.hitEffects = kHitEffects;
    Strike::Hit(other, transform().position(), blow);
}

void CannonExplosionController::DeactiveCollider() {
    if (eng::CircleCollider2D* c = Collider()) c->SetEnabled(false);
}

void CannonExplosionController::Deactive() { gameObject().SetActive(false); }
