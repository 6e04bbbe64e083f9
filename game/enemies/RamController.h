#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// The rammer's battering weapon: it hurts only the castle, and everything else it meets,
// the knight included, is ignored. It sits below the rammer (RammerController), whose side of
// the field places the dust on the castle's face.
class RamController : public eng::Component {
public:
    // The dust shows this far inside the wall, toward the castle.
    static constexpr float kDustShift = 0.75f;
    static constexpr float kDustLift = 0.1f;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Damage of one blow to the castle; scaled by the level once, before the first frame.
    float damage = 10;

private:
    // True when the castle lies to the right of the owner.
    bool OwnerGoesRight(const eng::Collider2D& castle) const;
};
