/*
 * Fetches the object's animator and sets its isDead flag when the component starts.
 */
#include "game/enemies/SiegeObjectController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"

void SiegeObjectController::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    eng::anim::SetBool(anim, "isDead", true);
}
