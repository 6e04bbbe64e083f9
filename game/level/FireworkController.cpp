/*
 * Turns gravity on, adds a torque and schedules Hide by name; without a rigid body it only hides
 * after the delay.
 */
#include "game/level/FireworkController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

FireworkController::FireworkController() {
    ExposeMethod("Hide", [this] { Hide(); });
}

void FireworkController::Start() { rigidBody = gameObject().GetComponent<eng::Rigidbody2D>(); }

void FireworkController::ActiveFirework() {
    // The pig may set it off before this object's first frame.
    if (!rigidBody) rigidBody = gameObject().GetComponent<eng::Rigidbody2D>();
    if (rigidBody) {
        rigidBody->SetGravityScale(1);
        // The sign of the x scale picks the direction: a mirrored object at -1 gets -25.
        rigidBody->AddTorque(transform().localScale().x * kTorquePerScale);
    }
    Invoke("Hide", kHideSeconds);
}

void FireworkController::Hide() { gameObject().SetActive(false); }
