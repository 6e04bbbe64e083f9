#pragma once
#include "engine/core/Component.h"
#include "engine/time/Scheduler.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

// The barrel the pig drops: it falls, breaks on the ground and leaves a health supply or a
// coin supply, with even chance, a moment later.
class BarrelController : public eng::Component {
public:
    static constexpr float kSpawnDelay = 0.4f;

    // Scene content.
    eng::Animator* anim = nullptr;
    eng::GameObject* health = nullptr;  // SelfDisable, tag "Health"
    eng::GameObject* coins = nullptr;   // SelfDisable, tag "Coins"

    // Shows the barrel where `placement` is (position, rotation, local scale); physics takes
    // it from there.
    void ActiveBarrel(const eng::Transform& placement);
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    eng::Routine SpawnHealth(float posX, float delayTime);
    eng::Routine SpawnCoins(float posX, float delayTime);

private:
    void SetBreaking(bool on);
};
