/*
 * Turns the sword's trigger contacts into blows. The base damage is copied from the profile in
 * Start and again through UpdateDamage, so a change in the profile has no effect until one of them
 * runs. Each contact that Strike accepts takes the combo step of the knight found among the
 * parents.
 */
#include "game/knight/KnightSwordController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/knight/KnightController.h"
#include "game/knight/Strike.h"
#include "game/profile/KnightInfosController.h"

KnightSwordController* KnightSwordController::Instance = nullptr;

KnightSwordController::~KnightSwordController() {
    // A newer sword may have taken the slot already; its registration must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void KnightSwordController::Awake() { Instance = this; }

void KnightSwordController::Start() { UpdateDamage(); }

void KnightSwordController::UpdateDamage() {
    if (KnightInfosController::Instance) damage = KnightInfosController::Instance->damage;
}

float KnightSwordController::GetDamage() const {
    const KnightController* knight = gameObject().GetComponentInParent<KnightController>();
    const int n = knight ? knight->GetComboCount() : 1;
    if (n < 2) return damage;
    return damage + damage * static_cast<float>(n) / 10;
}

void KnightSwordController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!Strike::IsStrikable(other)) return;
    Strike::Blow blow;
    blow.damage = GetDamage();
    blow.hitEffects = kHitEffects;
    Strike::Hit(other, transform().position(), blow);
}
