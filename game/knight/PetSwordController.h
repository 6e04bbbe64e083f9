#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// The fighting pet's blow: the trigger on its fist, switched on by its attack animation. Every
// enemy it touches bleeds, even one already down; wood splinters.
class PetSwordController : public eng::Component {
public:
    static constexpr std::array<std::string_view, 1> kHitEffects{"Blood"};

    void OnTriggerEnter2D(eng::Collider2D& other) override;

    float damage = 10;
};
