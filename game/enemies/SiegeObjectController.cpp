#include "game/enemies/SiegeObjectController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void SiegeObjectController::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    if (anim) anim->SetBool("isDead", true);
}
