#pragma once
#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

// One pooled digit of a floating damage number: rises 2.5 units a second and hides itself
// 0.8 s after it was handed out.
class NumberController : public eng::Component, public IPooledObject {
public:
    static constexpr float kRiseSpeed = 2.5f;
    static constexpr float kShowSeconds = 0.8f;

    NumberController();
    void OnObjectSpawn() override;
    void Update() override;
    // Hides the digit; scheduled by name.
    void Deactive();

    float GetSpeed() const { return speed; }

private:
    float speed = 0;
};
