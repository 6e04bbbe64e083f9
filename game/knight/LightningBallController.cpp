/*
 * Carries one cast of a pooled ball from spawn to hiding. OnObjectSpawn sets facing and damage
 * anew and schedules the collider and the end of life; Update moves the ball, and a surviving
 * target or the timer ends the flight through Deactive.
 */
#include "game/knight/LightningBallController.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"
#include "game/knight/Strike.h"
#include "game/profile/KnightInfosController.h"

namespace {
constexpr std::array<std::string_view, 1> kHitEffects{"Hit"};
}

// Invoke finds these methods by name, so the strings must match those in OnObjectSpawn.
LightningBallController::LightningBallController() {
    ExposeMethod("EnableCollider", [this] { EnableCollider(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

eng::CircleCollider2D* LightningBallController::Collider() {
    if (!collider_) collider_ = gameObject().GetComponent<eng::CircleCollider2D>();
    return collider_;
}

void LightningBallController::OnObjectSpawn() {
    isFacingRight = transform().localScale().x <= 0;
    if (KnightInfosController::Instance) damage = KnightInfosController::Instance->skill1Damage;
    // A reused ball still has its collider on from the cast before, so it is switched off until
    // the delay has passed. At speed 6 the ball covers 0.36 units in those 0.06 seconds.
    if (eng::CircleCollider2D* c = Collider()) c->SetEnabled(false);
    Invoke("EnableCollider", kColliderDelay);
    Invoke("Deactive", kLifeSeconds);
}

void LightningBallController::Update() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isFacingRight ? step : -step, 0, 0});
}

void LightningBallController::OnTriggerEnter2D(eng::Collider2D& other) {
    Strike::Blow blow;
    blow.damage = damage;
    blow.hitEffects = kHitEffects;
    const Strike::Result r = Strike::Hit(other, transform().position(), blow);
    // Killing blows let the ball fly on to the next enemy.
    if (r.struck && !r.isDead) Deactive();
}

void LightningBallController::EnableCollider() {
    if (eng::CircleCollider2D* c = Collider()) c->SetEnabled(true);
}

void LightningBallController::Deactive() {
    transform().SetLocalScale({1, 1, 1});
    gameObject().SetActive(false);
}
