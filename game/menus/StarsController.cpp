#include "game/menus/StarsController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

StarsController* StarsController::Instance = nullptr;

StarsController::~StarsController() {
    if (Instance == this) Instance = nullptr;
}

void StarsController::Awake() { Instance = this; }

void StarsController::Start() { animator = gameObject().GetComponent<eng::Animator>(); }

void StarsController::ShowStars(int totalStars) {
    if (animator) animator->SetInteger("totalStars", totalStars);
}
