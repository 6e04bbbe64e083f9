/*
 * On each contact the values are read from the profile again, packed with the poison into one blow
 * and handed to Strike with this part's position.
 */
#include "game/knight/IceSpellPartController.h"

#include <array>
#include <string_view>

#include "engine/core/Numbers.h"
#include "game/knight/Strike.h"
#include "game/profile/KnightInfosController.h"

namespace {
constexpr std::array<std::string_view, 1> kHitEffects{"Hit"};
}

void IceSpellPartController::Start() { TakeProfileValues(); }

void IceSpellPartController::TakeProfileValues() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    // Without a profile the last values stay, at first 0.
    if (!profile) return;
    damage = profile->skill2Damage;
    // A skill2Damage of 25 gives 2 per tick.
    poisonDamage = eng::RoundToEven(profile->skill2Damage / 10);
    poisonDuration = profile->skill2PoisonDuration;
}

void IceSpellPartController::OnTriggerEnter2D(eng::Collider2D& other) {
    TakeProfileValues();
    Strike::Blow blow;
    blow.damage = damage;
    blow.hitEffects = kHitEffects;
    blow.extra = Strike::EnemyExtra::Poison(poisonDamage, poisonDuration);
    Strike::Hit(other, transform().position(), blow);
}
