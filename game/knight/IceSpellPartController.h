#pragma once

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// One part of the ice spell: whatever enemy it touches takes the spell's damage and is
// poisoned; a siege tower only takes the damage.
class IceSpellPartController : public eng::Component {
public:
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // From the profile, again at every contact so an upgrade reaches the next cast: the
    // damage is skill2Damage, each poison tick a tenth of it made whole (halves to even).
    void TakeProfileValues();

    float damage = 0;
    float poisonDamage = 0;
    float poisonDuration = 0;
};
