/*
 * Passes each trigger contact that Strike accepts on as a blow with this component's damage and
 * the blood effect.
 */
#include "game/knight/PetSwordController.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/knight/Strike.h"

void PetSwordController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!Strike::IsStrikable(other)) return;
    Strike::Blow blow;
    blow.damage = damage;
    blow.hitEffects = kHitEffects;
    blow.effectIgnoresDeath = true;
    Strike::Hit(other, transform().position(), blow);
}
