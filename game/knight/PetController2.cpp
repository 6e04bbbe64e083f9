/*
 * Drives a pet that trails the knight and attacks enemies its trigger touches. The trigger
 * callbacks lock on to one living enemy; Update then follows the knight, chases that enemy or lets
 * it go. While a target is held, other contacts are ignored.
 */
#include "game/knight/PetController2.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/PatrollerController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/RiderController.h"
#include "game/enemies/ThrowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/knight/PetController.h"

namespace {

// Every enemy kind, in the order a touched object is searched: each kind up the whole chain
// before the next.
template <class... Enemies>
struct EnemyKinds {
    // The fold stops searching at the first kind found, and that enemy's state is the answer. An
    // object with no enemy kind on it or above it gives false, so it counts as alive.
    static bool FirstIsDead(const eng::GameObject& object) {
        bool found = false, dead = false;
        ((found || (found = Check<Enemies>(object, dead))), ...);
        return dead;
    }
    template <class E>
    static bool Check(const eng::GameObject& object, bool& dead) {
        const E* enemy = object.GetComponentInParent<E>();
        if (!enemy) return false;
        dead = enemy->GetDead();
        return true;
    }
};
using GameEnemies = EnemyKinds<MeleeController, ThrowerController, PatrollerController, TrooperController,
                               RammerController, RiderController>;

}  // namespace

bool PetController2::IsEnemyDead(const eng::GameObject& object) { return GameEnemies::FirstIsDead(object); }

void PetController2::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    enemy = nullptr;
    isDetectEnemy = false;
    isAttacking = false;
}

void PetController2::OnTriggerEnter2D(eng::Collider2D& other) { Detect(other); }
// An enemy already inside the trigger when the last target is released causes no new enter; the
// stay contact lets the pet pick it up.
void PetController2::OnTriggerStay2D(eng::Collider2D& other) { Detect(other); }

void PetController2::Detect(eng::Collider2D& other) {
    if (isDetectEnemy || !other.CompareTag("Enemy")) return;
    if (IsEnemyDead(other.gameObject())) return;
    enemy = &other.gameObject();
    isDetectEnemy = true;
}

void PetController2::Update() {
    if (!isDetectEnemy)
        Follow();
    else if (EnemyStillExists())
        Chase();
    else
        Release();
    // Runs in every state, so a swing still ends and clears isAttacking after its target has been
    // released.
    CheckEndAttack();
}

void PetController2::Follow() {
    if (!knight) return;
    // Only the horizontal gap counts, so a knight jumping overhead does not set the pet running.
    const bool far = std::abs(transform().position().x - knight->position().x) > distance;
    eng::anim::SetBool(anim, "isRunning", far);
    if (far) PetController::MoveToward(transform(), knight->position().x, speed);
}

void PetController2::Chase() {
    const float petX = transform().position().x;
    const float enemyX = enemy->transform().position().x;
    const bool inReach = std::abs(petX - enemyX) <= attackDistance;
    eng::anim::SetBool(anim, "canAttack", inReach);
    if (!inReach) {
        eng::anim::SetBool(anim, "isRunning", true);
        // During a swing the pet holds its place even if the enemy moves out of reach; the chase
        // resumes once CheckEndAttack clears isAttacking.
        if (!isAttacking) PetController::MoveToward(transform(), enemyX, chaseSpeed);
        return;
    }
    // Standing by the body: back to the knight from the next frame.
    if (IsEnemyDead(*enemy)) {
        Release();
        return;
    }
    eng::anim::SetBool(anim, "isRunning", false);
    // One swing at a time: the next starts only after the animation of this one has ended.
    if (isAttacking) return;
    isAttacking = true;
    PetController::Face(transform(), !(petX > enemyX));
    eng::anim::SetBool(anim, "isAttacking", true);
}

void PetController2::Release() {
    isDetectEnemy = false;
    enemy = nullptr;
}

void PetController2::CheckEndAttack() {
    if (!EnemyDamage::HasAnimationEnded(anim, "Attack")) return;
    anim->SetBool("isAttacking", false);
    isAttacking = false;
}

// The enemy may have been destroyed since it was detected, so its address is first looked up among
// the scene's objects and only read after a match. Update must ask this before Chase, which uses
// the pointer unchecked.
bool PetController2::EnemyStillExists() const {
    if (!enemy) return false;
    for (const auto& object : scene().objects())
        if (object.get() == enemy) return !enemy->isDestroying();
    return false;
}
