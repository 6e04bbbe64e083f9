/*
 * Moves the tornado along x each frame and passes whatever it touches to Strike::Hit, with damage
 * and slow-down copied from the profile at spawn. OnObjectSpawn has to run for each cast, since it
 * sets the direction and starts the timer that ends in Deactive.
 */
#include "game/knight/TornadoController.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/knight/Strike.h"
#include "game/profile/KnightInfosController.h"

namespace {
// Blow keeps just a span, so the array it views has static storage.
constexpr std::array<std::string_view, 1> kHitEffects{"Hit"};
}

TornadoController::TornadoController() {
    // The name must match the one given to Invoke in OnObjectSpawn.
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void TornadoController::OnObjectSpawn() {
    isFacingRight = transform().localScale().x > 0;
    if (const KnightInfosController* profile = KnightInfosController::Instance) {
        damage = profile->skill3Damage;
        slowDownSpeedPercentage = profile->skill3SlowDownPercentage;
        slowDownSpeedDuration = profile->skill3SlowDownDuration;
    }
    Invoke("Deactive", kLifeSeconds);
}

void TornadoController::Update() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isFacingRight ? step : -step, 0, 0});
}

void TornadoController::OnTriggerEnter2D(eng::Collider2D& other) {
    Strike::Blow blow;
    blow.damage = damage;
    blow.hitEffects = kHitEffects;
    blow.extra = Strike::EnemyExtra::SlowDown(slowDownSpeedPercentage, slowDownSpeedDuration);
    Strike::Hit(other, transform().position(), blow);
}

void TornadoController::Deactive() {
    transform().SetLocalScale({1, 1, 1});
    gameObject().SetActive(false);
}
