#pragma once
#include <span>

#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

// One pooled digit of a floating damage number: rises 2.5 units a second and hides itself
// 0.8 s after it was handed out.
class NumberController : public eng::Component, public IPooledObject {
public:
    static constexpr float kRiseSpeed = 2.5f;
    static constexpr float kShowSeconds = 0.8f;

    NumberController();
    ~NumberController() override;
    void OnObjectSpawn() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Hides the digit; scheduled by name.
    void Deactive();

    float GetSpeed() const { return speed; }

    // The digits on screen now, so a new number can keep clear of them. Past the table's
    // size a digit simply is not looked at.
    static std::span<NumberController* const> Shown();

private:
    void Forget();

    float speed = 0;
};
