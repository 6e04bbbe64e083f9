/*
 * Moves a digit upward each frame until the hide scheduled at its hand-out runs.
 */
#include "game/level/NumberController.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

NumberController::NumberController() {
    // Invoke looks the method up by this name, so the strings must match.
    ExposeMethod("Deactive", [this] { Deactive(); });
}

void NumberController::OnObjectSpawn() {
    speed = kRiseSpeed;
    Invoke("Deactive", kShowSeconds);
}

void NumberController::Update() { transform().Translate({0, speed * eng::Time::deltaTime(), 0}); }

void NumberController::Deactive() { gameObject().SetActive(false); }
