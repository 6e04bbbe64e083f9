#pragma once

#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class GameObject;
}

// The ice spell of skill 2: three bursts of ice that rise one after another where the knight
// cast it and stay put. What the object shows besides the second and third parts is the first
// part. Each part carries its own trigger and IceSpellPartController.
class IceSpellsController : public eng::Component, public IPooledObject {
public:
    static constexpr float kWakeUpSecond = 0.25f;
    static constexpr float kWakeUpThird = 0.5f;
    static constexpr float kLifeSeconds = 2;

    IceSpellsController();

    // The later parts start hidden, also when the pool hands the spell out again before its
    // last use ended.
    void OnObjectSpawn() override;

    // ---- Scheduled by name ----
    void WakeUpIceSpell2();
    void WakeUpIceSpell3();
    // Back to an unmirrored scale for the next cast; every part hidden.
    void Deactive();

    // Scene references.
    eng::GameObject* iceSpell2 = nullptr;
    eng::GameObject* iceSpell3 = nullptr;
};
