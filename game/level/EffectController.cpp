/*
 * Each spawn schedules "Deactive" by name, so that name must be exposed first; the timed
 * constructor delegates to the plain one, which does it.
 */
#include "game/level/EffectController.h"

#include "engine/core/GameObject.h"

EffectController::EffectController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

EffectController::EffectController(float deactiveTime_) : EffectController() { deactiveTime = deactiveTime_; }

void EffectController::OnObjectSpawn() { Invoke("Deactive", deactiveTime); }

void EffectController::Deactive() { gameObject().SetActive(false); }
