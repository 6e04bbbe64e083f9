#pragma once
#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class GameObject;
class Rigidbody2D;
}  // namespace eng

// A coin dropped by a dead enemy (pools "SilverCoin", "GoldenCoin", "Diamond"; object tag
// "Coin"). It hops out of the body to a random side, falls, and can be picked up only once it
// has touched the ground; an uncollected coin vanishes 15 s after it was dropped.
class CoinController : public eng::Component, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 15.0f;

    // Template content: the shadow shown while it lies on the ground, and its worth.
    eng::GameObject* shadow = nullptr;
    int value = 1;

    CoinController();
    void OnObjectSpawn() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    // Hides the coin; scheduled by name and called by the knight when he collects it.
    void Deactive();
    bool GetIsGrounded() const { return isGrounded; }

private:
    eng::Rigidbody2D* rigidBody = nullptr;
    bool isGrounded = false;
};
