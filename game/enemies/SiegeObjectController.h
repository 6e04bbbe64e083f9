#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// A spike or wheel of a siege tower. Disabled in the scene; the tower enables it when it
// breaks apart, and its start plays the part's destruction.
class SiegeObjectController : public eng::Component {
public:
    void Start() override;

    eng::Animator* anim = nullptr;
};
