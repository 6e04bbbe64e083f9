#include "game/enemies/WoodController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

WoodController::WoodController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void WoodController::Start() {
    rigidBody = gameObject().GetComponent<eng::Rigidbody2D>();
    if (rigidBody) {
        rigidBody->SetGravityScale(1);
        const float fx = eng::Random::Range(minForceX, maxForceX);
        const float fy = eng::Random::Range(minForceY, maxForceY);
        rigidBody->AddForce({fx, fy}, eng::ForceMode2D::Impulse);
        // A torque over one step, not a kick: the spin stays gentle beside the push.
        rigidBody->AddTorque(torque, eng::ForceMode2D::Force);
    }
    // Falls through the ground and everything else.
    if (auto* box = gameObject().GetComponent<eng::BoxCollider2D>()) box->SetEnabled(false);
    anim = gameObject().GetComponent<eng::Animator>();
    eng::anim::SetBool(anim, "isDead", true);
    Invoke("Deactive", kRemoveDelay);
}

void WoodController::Deactive() { gameObject().SetActive(false); }
