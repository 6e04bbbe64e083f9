/*
 * Runs a pooled blast: each spawn reloads the damage, switches the circle on and sets two timers,
 * one that ends the harm at 2.5 s and one that hides the object at 4 s. A collider entering the
 * circle is handed to Strike::Hit with the doubled damage.
 */
#include "game/knight/BoomExplosionController.h"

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

BoomExplosionController::BoomExplosionController() {
    ExposeMethod("DeactiveCollider", [this] { DeactiveCollider(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

eng::CircleCollider2D* BoomExplosionController::Collider() {
    if (!collider_) collider_ = gameObject().GetComponent<eng::CircleCollider2D>();
    return collider_;
}

void BoomExplosionController::OnObjectSpawn() {
    if (KnightInfosController::Instance) damage = KnightInfosController::Instance->damage;
    // The last run ended with the circle disabled, so without this a reused blast would hurt
    // nobody.
    if (eng::CircleCollider2D* c = Collider()) c->SetEnabled(true);
    Invoke("DeactiveCollider", kHurtSeconds);
    Invoke("Deactive", kLifeSeconds);
}

// Halves go to the even neighbour: 5.25 doubles to 10.5 and gives 10, 5.75 doubles to 11.5 and
// gives 12.
float BoomExplosionController::GetDamage() const { return eng::RoundToEven(damage * 2); }

void BoomExplosionController::OnTriggerEnter2D(eng::Collider2D& other) {
    Strike::Blow blow;
    blow.damage = GetDamage();
    blow.hitEffects = kHitEffects;
    Strike::Hit(other, transform().position(), blow);
}

void BoomExplosionController::DeactiveCollider() {
    if (eng::CircleCollider2D* c = Collider()) c->SetEnabled(false);
}

void BoomExplosionController::Deactive() { gameObject().SetActive(false); }
