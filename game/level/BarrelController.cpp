/*
 * Places a barrel, breaks it when it hits the ground, and hands a supply the x of the break
 * through a delayed coroutine.
 */
#include "game/level/BarrelController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "game/level/SelfDisable.h"
#include "game/services/SoundManager.h"

namespace {

void ActivateSupply(eng::GameObject* item, float posX) {
    if (!item) return;
    // Without an item or its SelfDisable component the barrel simply leaves nothing.
    if (auto* s = item->GetComponent<SelfDisable>()) s->ActiveItem(posX);
}

}  // namespace

void BarrelController::ActiveBarrel(const eng::Transform& placement) {
    gameObject().SetActive(true);
    // An earlier drop leaves "isBreaking" on, and this is where it is cleared for the next one.
    SetBreaking(false);
    transform().SetPosition(placement.position());
    transform().SetRotation(placement.rotation());
    transform().SetLocalScale(placement.localScale());
}

void BarrelController::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (!collision.CompareTag("Ground")) return;
    SetBreaking(true);
    SoundManager::Call(&SoundManager::PlayBarrelBreakSound);
    // Read now and passed by value, so the supply appears where the barrel broke even if the
    // barrel moves during the delay.
    const float x = transform().position().x;
    if (eng::Random::Value() < 0.5f)
        StartCoroutine(SpawnHealth(x, kSpawnDelay));
    else
        StartCoroutine(SpawnCoins(x, kSpawnDelay));
}

eng::Routine BarrelController::SpawnHealth(float posX, float delayTime) {
    co_await eng::WaitForSeconds{delayTime};
    ActivateSupply(health, posX);
}

eng::Routine BarrelController::SpawnCoins(float posX, float delayTime) {
    co_await eng::WaitForSeconds{delayTime};
    ActivateSupply(coins, posX);
}

void BarrelController::SetBreaking(bool on) {
    if (anim) anim->SetBool("isBreaking", on);
}
