#pragma once
#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

// A pooled one-shot effect (blood, dust, sparks, skull, ...): visible for `deactiveTime`
// seconds after each hand-out, then hidden until its next turn.
class EffectController : public eng::Component, public IPooledObject {
public:
    // Seconds the effect stays visible; set on the template.
    float deactiveTime = 1.0f;

    EffectController();
    explicit EffectController(float deactiveTime);
    void OnObjectSpawn() override;
    // Hides the effect; scheduled by name.
    void Deactive();
};
