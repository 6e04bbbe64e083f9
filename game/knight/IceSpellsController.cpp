/*
 * Runs one cast on timers: a spawn hides the later parts and schedules their appearance at 0.25 s
 * and 0.5 s, then the end at 2 s, when the object switches itself off.
 */
#include "game/knight/IceSpellsController.h"

#include "engine/core/GameObject.h"

namespace {
void SetShown(eng::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}
}  // namespace

IceSpellsController::IceSpellsController() {
    // Invoke finds the steps by these names, so they must match the strings in OnObjectSpawn.
    ExposeMethod("WakeUpIceSpell2", [this] { WakeUpIceSpell2(); });
    ExposeMethod("WakeUpIceSpell3", [this] { WakeUpIceSpell3(); });
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void IceSpellsController::OnObjectSpawn() {
    SetShown(iceSpell2, false);
    SetShown(iceSpell3, false);
    Invoke("WakeUpIceSpell2", kWakeUpSecond);
    Invoke("WakeUpIceSpell3", kWakeUpThird);
    Invoke("Deactive", kLifeSeconds);
}

void IceSpellsController::WakeUpIceSpell2() { SetShown(iceSpell2, true); }

void IceSpellsController::WakeUpIceSpell3() { SetShown(iceSpell3, true); }

void IceSpellsController::Deactive() {
    transform().SetLocalScale({1, 1, 1});
    SetShown(iceSpell2, false);
    SetShown(iceSpell3, false);
    gameObject().SetActive(false);
}
