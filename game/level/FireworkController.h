#pragma once
#include "engine/core/Component.h"

namespace eng {
class Rigidbody2D;
}

// The firework the supply pig carries on its victory run: set off, it falls spinning the way
// it faces and hides 1.5 s later.
class FireworkController : public eng::Component {
public:
    static constexpr float kTorquePerScale = 25.0f;
    static constexpr float kHideSeconds = 1.5f;

    FireworkController();
    void Start() override;
    // Lets it fall (gravity scale 1), spins it by its facing and schedules "Hide".
    void ActiveFirework();
    // Hides it; scheduled by name.
    void Hide();

private:
    eng::Rigidbody2D* rigidBody = nullptr;
};
