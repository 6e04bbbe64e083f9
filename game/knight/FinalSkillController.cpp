/*
 * Strikes colliders that touch the skill's trigger, once on entering and again on each stay
 * callback. Entering reloads the damage from the profile first; staying reuses the value last
 * loaded.
 */
#include "game/knight/FinalSkillController.h"

#include <array>
#include <string_view>

#include "game/knight/Strike.h"
#include "game/profile/KnightInfosController.h"

FinalSkillController* FinalSkillController::Instance = nullptr;

namespace {
constexpr std::array<std::string_view, 1> kHitEffects{"Blood"};

// Without a profile the damage is left as it was.
void TakeProfileDamage(float& damage) {
    if (KnightInfosController::Instance) damage = KnightInfosController::Instance->finalDamage;
}
}  // namespace

// Set at construction, so Instance can be used before Awake; Awake then claims it again for this
// object.
FinalSkillController::FinalSkillController() { Instance = this; }

FinalSkillController::~FinalSkillController() {
    if (Instance == this) Instance = nullptr;
}

void FinalSkillController::Awake() { Instance = this; }

void FinalSkillController::Start() { TakeProfileDamage(damage); }

void FinalSkillController::OnTriggerEnter2D(eng::Collider2D& other) {
    TakeProfileDamage(damage);
    Burn(other);
}

void FinalSkillController::OnTriggerStay2D(eng::Collider2D& other) { Burn(other); }

void FinalSkillController::Burn(eng::Collider2D& other) {
    Strike::Blow blow;
    blow.damage = damage;
    blow.hitEffects = kHitEffects;
    Strike::Hit(other, transform().position(), blow);
}
