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
    // The row sits on the hidden win panel, so it may be asked before its first frame.
    if (!animator) animator = gameObject().GetComponent<eng::Animator>();
    if (animator) animator->SetInteger("totalStars", totalStars);
}
