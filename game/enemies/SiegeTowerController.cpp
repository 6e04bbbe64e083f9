/*
 * Rolls a group of parts to a stopping point, hands the fight to the troopers on top, and breaks
 * the group up when its health is gone. Update covers the approach and finishes through StopWheel
 * and StartAttack; TakeDamage may cut in before or after that and finishes through SetDead. Parts
 * are found as children of group objects by component type, and a child without the component is
 * skipped.
 */
#include "game/enemies/SiegeTowerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/SiegeObjectController.h"
#include "game/enemies/TrooperController.h"
#include "game/enemies/WoodController.h"
#include "game/level/Rotate.h"

namespace {

// Each child of a part group; a missing group has none.
template <class Fn>
void ForEachChild(eng::GameObject* group, Fn&& fn) {
    if (!group) return;
    for (eng::GameObject* child : group->children()) fn(*child);
}

template <class T>
void Enable(eng::GameObject& o, bool on) {
    if (auto* c = o.GetComponent<T>()) c->SetEnabled(on);
}

}  // namespace

SiegeTowerController::SiegeTowerController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void SiegeTowerController::Start() {
    isReachDes = false;
    const float x = transform().position().x;
    isDesRight = x <= 0;
    // It stops on the side it came from: a start at x = -12 rolls right to -6.6, a start at 12
    // rolls left to 6.6.
    desPosX = isDesRight ? -kStopX : kStopX;
    lastCollideTime = 0;

    // The troopers, being children, turn with it.
    if ((isOriginalRight && x > 0) || (!isOriginalRight && x < 0)) EnemyDamage::Turn(transform());

    health = EnemyDamage::ScaledByDifficulty(health);
    // Taken after the scaling, so the health bar is measured against the scaled full health.
    startHealth = health;
}

void SiegeTowerController::Update() {
    if (isDead || isReachDes) return;
    Run();
    const float x = transform().position().x;
    // A step rarely lands exactly on the mark, so passing it counts: from -6.61 a step of 0.02
    // gives -6.59, which is enough when heading right.
    if ((x >= desPosX && isDesRight) || (x <= desPosX && !isDesRight)) {
        isReachDes = true;
        StopWheel();
        StartAttack();
    }
}

void SiegeTowerController::Run() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isDesRight ? step : -step, 0, 0});
}

void SiegeTowerController::StopWheel() {
    // Switches off the spin and nothing else; TakeDamage calls this too, since the tower may be
    // destroyed while still rolling.
    ForEachChild(wheels, [](eng::GameObject& wheel) { Enable<Rotate>(wheel, false); });
}

void SiegeTowerController::StartAttack() {
    ForEachChild(troopers, [](eng::GameObject& t) {
        if (auto* trooper = t.GetComponent<TrooperController>()) trooper->SetReachSiegeDes();
    });
}

void SiegeTowerController::TakeDamage(float damage) {
    // A wreck is turned away before the hit window is even consulted.
    if (isDead || !EnemyDamage::PassHitWindow(lastCollideTime)) return;
    if (EnemyDamage::LoseHealth(health, damage, healthBar, startHealth, transform().position())) {
        isDead = true;
        StopWheel();
        SetDead();
        EnemyDamage::HideHud(canvas, shadow);
    }
}

void SiegeTowerController::SetDead() {
    // The parts start disabled; enabling them gives each its Start, which plays its end.
    ForEachChild(spikes, [](eng::GameObject& spike) { Enable<SiegeObjectController>(spike, true); });
    ForEachChild(wheels, [](eng::GameObject& wheel) {
        Enable<SiegeObjectController>(wheel, true);
        Enable<eng::CircleCollider2D>(wheel, false);
    });
    ForEachChild(woods, [](eng::GameObject& plank) { Enable<WoodController>(plank, true); });
    if (circles) circles->SetActive(false);
    ForEachChild(troopers, [](eng::GameObject& t) {
        if (auto* trooper = t.GetComponent<TrooperController>()) trooper->SetSiegeTowerDestroyed();
    });
    // The object stays active for 3.25 seconds, because switching it off at once would cut short
    // the end of the parts below it.
    Invoke("Deactive", kRemoveDelay);
}

void SiegeTowerController::SpawnDamage(float damage) {
    EnemyDamage::SpawnDamage(damage, transform().position());
}

void SiegeTowerController::Deactive() { gameObject().SetActive(false); }
