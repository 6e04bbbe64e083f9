#pragma once

#include "engine/core/Component.h"
#include "game/level/IPooledObject.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

// A ball from the back cannon. It leaves the muzzle away from the knight, spinning, falls
// under its body's gravity, passes through everything but enemies, and bursts into a
// BallExplosion at the first enemy it touches.
class CannonBallController : public eng::Component, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 6;
    // The ball's size when it goes back to the pool by time.
    static constexpr float kRestScale = 0.92f;

    CannonBallController();

    // Each shot starts from rest: a hidden body keeps the velocity of its last flight, which
    // would add to the new launch.
    void OnObjectSpawn() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Scheduled by name: the ball that met no enemy goes.
    void Deactive();

    // Launch impulse and spin (scene values); the spin is a torque over one physics step.
    float forceX = 4;
    float forceY = 3;
    float torque = 10;
    // Looked up at each launch.
    eng::Rigidbody2D* rigidBody = nullptr;
};
