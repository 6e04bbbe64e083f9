/*
 * Holds one enemy as target and runs the pet on it: the trigger callbacks set the target, and
 * Update then follows the knight, chases, or drops the target. `isDetectEnemy` and `enemy` change
 * together, while `isAttacking` outlives a dropped target until the animator finishes the swing.
 */
#include "game/knight/FighterPetController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/knight/FollowerPetController.h"
#include "game/knight/Strike.h"

bool FighterPetController::IsEnemyDead(const eng::GameObject& object) { return Strike::IsEnemyDead(object); }

void FighterPetController::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    enemy = nullptr;
    isDetectEnemy = false;
    isAttacking = false;
}

void FighterPetController::OnTriggerEnter2D(eng::Collider2D& other) { Detect(other); }
// Enter does not fire again for an enemy already inside the trigger, so stay lets the pet pick a
// new target after Release.
void FighterPetController::OnTriggerStay2D(eng::Collider2D& other) { Detect(other); }

void FighterPetController::Detect(eng::Collider2D& other) {
    if (isDetectEnemy || !other.CompareTag("Enemy")) return;
    if (IsEnemyDead(other.gameObject())) return;
    enemy = &other.gameObject();
    isDetectEnemy = true;
}

void FighterPetController::Update() {
    if (!isDetectEnemy)
        Follow();
    else if (EnemyStillExists())
        Chase();
    else
        Release();
    // Runs after every branch, so a swing whose target is gone still ends.
    CheckEndAttack();
}

void FighterPetController::Follow() {
    if (!knight) return;
    const bool far = std::abs(transform().position().x - knight->position().x) > distance;
    eng::anim::SetBool(anim, "isRunning", far);
    if (far) FollowerPetController::MoveToward(transform(), knight->position().x, speed);
}

void FighterPetController::Chase() {
    const float petX = transform().position().x;
    const float enemyX = enemy->transform().position().x;
    // With the default reach of 1, a pet at x 2 strikes an enemy at 2.8 but runs toward one at
    // 3.5.
    const bool inReach = std::abs(petX - enemyX) <= attackDistance;
    eng::anim::SetBool(anim, "canAttack", inReach);
    if (!inReach) {
        eng::anim::SetBool(anim, "isRunning", true);
        // A swing in progress roots the pet even when the enemy has moved out of reach.
        if (!isAttacking) FollowerPetController::MoveToward(transform(), enemyX, chaseSpeed);
        return;
    }
    // Standing by the body: back to the knight from the next frame.
    if (IsEnemyDead(*enemy)) {
        Release();
        return;
    }
    eng::anim::SetBool(anim, "isRunning", false);
    if (isAttacking) return;
    isAttacking = true;
    // At equal x the pet faces right.
    FollowerPetController::Face(transform(), !(petX > enemyX));
    eng::anim::SetBool(anim, "isAttacking", true);
}

void FighterPetController::Release() {
    isDetectEnemy = false;
    enemy = nullptr;
}

void FighterPetController::CheckEndAttack() {
    if (!anim || !anim->HasFinished("Attack")) return;
    anim->SetBool("isAttacking", false);
    isAttacking = false;
}

bool FighterPetController::EnemyStillExists() const {
    if (!enemy) return false;
    // Compares addresses before reading through `enemy`, because a destroyed object would leave
    // the pointer dangling.
    for (const auto& object : scene().objects())
        if (object.get() == enemy) return !enemy->isDestroying();
    return false;
}
