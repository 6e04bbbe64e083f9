#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// An enemy's melee weapon, on a child of its owner, with a trigger collider that the attack
// animation sweeps. Every new contact is a blow: there is no cooldown, the owner's animation
// decides when the trigger meets a target. It hurts the knight always, and the castle only
// while its owner is a melee enemy that has not turned on the knight.
class SwordController : public eng::Component {
public:
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Damage of one blow; scaled by the level once, before the first frame.
    float damage = 10;
};
