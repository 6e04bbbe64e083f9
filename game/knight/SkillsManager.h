#pragma once
#include <array>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

// On the level's button panel: shows only the skill and boost buttons the player owns.
class SkillsManager : public eng::Component {
public:
    // Reads the profile, which starts earlier.
    void Start() override;

    // The buttons in the order of the profile's isSkillUnlockeds slots.
    std::array<eng::GameObject*, 6> Buttons() const {
        return {btnSkill1, btnBuff, btnSkill2, btnFly, btnSkill3, btnFinal};
    }

    // Scene references; a missing one is skipped.
    eng::GameObject* btnSkill1 = nullptr;  // lightning ball
    eng::GameObject* btnBuff = nullptr;    // speed boost
    eng::GameObject* btnSkill2 = nullptr;  // ice spell
    eng::GameObject* btnFly = nullptr;     // defence boost
    eng::GameObject* btnSkill3 = nullptr;  // tornado
    eng::GameObject* btnFinal = nullptr;   // final skill
};
