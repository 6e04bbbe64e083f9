#include "game/knight/CannonBallController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/knight/KnightController.h"
#include "game/level/Spawn.h"
#include "game/services/SoundManager.h"

CannonBallController::CannonBallController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void CannonBallController::OnObjectSpawn() {
    rigidBody = gameObject().GetComponent<eng::Rigidbody2D>();
    if (rigidBody) {
        const float x = transform().position().x;
        // Without a knight the ball has nothing to fly away from and goes left.
        const float knightX =
            KnightController::Instance ? KnightController::Instance->transform().position().x : x;
        rigidBody->SetVelocity({0, 0});
        rigidBody->SetAngularVelocity(0);
        rigidBody->AddForce({x > knightX ? forceX : -forceX, forceY}, eng::ForceMode2D::Impulse);
        rigidBody->AddTorque(torque, eng::ForceMode2D::Force);
    }
    Invoke("Deactive", kLifeSeconds);
}

void CannonBallController::OnTriggerEnter2D(eng::Collider2D& other) {
    // Wood and everything else are flown through.
    if (!other.CompareTag("Enemy")) return;
    const eng::Vec3 at = transform().position();
    Pools::Spawn("BallExplosion", at);
    SoundManager::Call(&SoundManager::PlayExplosionSound);
    // Hidden as it is: a ball that burst keeps its scale.
    gameObject().SetActive(false);
}

void CannonBallController::Deactive() {
    transform().SetLocalScale({kRestScale, kRestScale, 1});
    gameObject().SetActive(false);
}
