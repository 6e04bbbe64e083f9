/*
 * Throws a spawned coin up and sideways, marks it as grounded on its first touch of the ground,
 * and hides it when its time is up.
 */
#include "game/level/CoinController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

CoinController::CoinController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void CoinController::OnObjectSpawn() {
    rigidBody = gameObject().GetComponent<eng::Rigidbody2D>();
    // A pooled coin still carries the state of its last use, so both are reset here.
    isGrounded = false;
    if (shadow) shadow->SetActive(false);

    const float fx = eng::Random::Range(1.5f, 4.0f);
    const float fy = eng::Random::Range(2.4f, 3.3f);
    // A draw of 1.5 or more sends the coin right, a lower one left.
    const float side = eng::Random::Range(1.0f, 2.0f);
    if (rigidBody) rigidBody->AddForce({side >= 1.5f ? fx : -fx, fy}, eng::ForceMode2D::Impulse);

    Invoke("Deactive", kLifeSeconds);
}

void CoinController::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (!collision.CompareTag("Ground")) return;
    isGrounded = true;
    if (shadow) shadow->SetActive(true);
}

void CoinController::Deactive() { gameObject().SetActive(false); }
