#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// The knight's sword trigger. Whatever enemy or siege-tower wood it touches takes the sword's
// damage, raised by the combo step now playing. It strikes on every contact that begins; when
// its collider is switched on (during the swings) is up to the knight's animations.
class KnightSwordController : public eng::Component {
public:
    // The sword of the scene; set in Awake.
    static KnightSwordController* Instance;
    static constexpr std::array<std::string_view, 2> kHitEffects{"Hit_A", "Blood"};

    ~KnightSwordController() override;
    void Awake() override;
    // Takes the profile's damage (the profile starts earlier).
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // The profile's damage again, after a level-up.
    void UpdateDamage();
    // The damage of one hit now: the base at step 1 or outside a combo, else raised by a tenth
    // per step (step 2 deals 1.2 times the base, step 6 1.6 times).
    float GetDamage() const;

    // The sword's base damage, the profile's.
    float damage = 0;
};
