// Move buttons, running, the winged jump, landing and the sword model.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelManager.h"
#include "game/level/Spawn.h"
#include "game/profile/KnightInfosController.h"
#include "game/services/SoundManager.h"

void KnightController::OnButtonMoveLeftPressed() { isButtonMoveLeftPressed = true; }
void KnightController::OnButtonMoveLeftUnPressed() { isButtonMoveLeftPressed = false; }
void KnightController::OnButtonMoveRightPressed() { isButtonMoveRightPressed = true; }
void KnightController::OnButtonMoveRightUnPressed() { isButtonMoveRightPressed = false; }

// Releases both buttons at once, so one still held down counts again only after a new press.
void KnightController::StopMoving() {
    isButtonMoveLeftPressed = false;
    isButtonMoveRightPressed = false;
}

// The limit stops only outward running: at x = limitPosX he can't go further right, but facing
// left he still moves back in. It is tested before the step, so one step may carry him slightly
// past it.
void KnightController::Run() {
    const float x = transform().position().x;
    if ((x <= -limitPosX && !isFacingRight) || (x >= limitPosX && isFacingRight)) return;
    // The transform, not the body: running must not fight the glide's velocity.
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isFacingRight ? step : -step, 0, 0});
}

void KnightController::OnButtonJumpPressed() {
    if (isDead) return;
    // Outside wings mode the same button fires instead, so the checks on ground and jump below do
    // not apply to it.
    if (!isUsingWings) {
        ProcessShoot();
        return;
    }
    // isGrounded stays true during the delay before Jump; isJumping is already set by then and
    // refuses a second press.
    if (IsBusy() || !isGrounded || isJumping) return;
    ProcessJump();
}

// Only the take-off: he is held in place and the animation starts, while the push itself comes
// from Jump after the delay.
void KnightController::ProcessJump() {
    canMove = false;
    isJumping = true;
    isTakingOff = true;
    eng::anim::SetBool(anim, "isJumping", true);
    if (LevelManager::InBattle()) {
        const eng::Vec3 p = transform().position();
        Pools::Spawn("Bats", {p.x, p.y, 0});
    }
    // Scheduled by name, so the string must match the name Jump is exposed under.
    Invoke("Jump", 0.215f);
    const float r = eng::Random::Range(0.0f, 1.0f);
    SoundManager::Call(r < 0.5f ? &SoundManager::PlayJump1Sound : &SoundManager::PlayJump2Sound);
}

void KnightController::Jump() {
    isTakingOff = false;
    // Cleared here and not at the button press, so that the next ground contact counts as a
    // landing.
    isGrounded = false;
    canMove = true;
    if (shadow) shadow->SetActive(false);
    if (wingAnim) {
        wingAnim->SetBool("isGrounded", false);
        wingAnim->SetBool("isFlying", true);
    }
    if (rigidBody) {
        const KnightInfosController* profile = KnightInfosController::Instance;
        // At the fallback of 0.4 he is pulled down with 40% of normal gravity, until
        // OnCollisionEnter2D sets the scale back to 1.
        rigidBody->SetGravityScale(profile ? profile->flyGravity : 0.4f);
        rigidBody->AddForce({0, jumpForce}, eng::ForceMode2D::Impulse);
    }
}

void KnightController::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (!collision.CompareTag("Ground")) return;
    // Read before isGrounded is set below: smoke rises only when he was in the air, not when he
    // touches another piece of ground while standing.
    if (!isGrounded && LevelManager::InBattle()) {
        const eng::Vec3 p = transform().position();
        Pools::Spawn("Smoke", {p.x, p.y - 0.6f, 0});
    }
    isGrounded = true;
    if (shadow) shadow->SetActive(true);
    if (wingAnim) {
        wingAnim->SetBool("isGrounded", true);
        wingAnim->SetBool("isFlying", false);
    }
    if (rigidBody) rigidBody->SetGravityScale(1);
}

void KnightController::UpdateSpeed() {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    // The profile works out its values first; speed is copied afterwards, in the same order AddExp
    // uses.
    profile->GetInfos();
    speed = profile->speed;
}

void KnightController::UpdateSword() { ShowSword(EquippedSwordNumber(), true); }

// Only the last character of the key counts: a key ending in 3 gives 3, one ending in 12 gives 2,
// and an empty key or one ending in a letter gives 0, which means no sword.
int KnightController::EquippedSwordNumber() const {
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile || profile->sword.empty()) return 0;
    const char last = profile->sword.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

void KnightController::ShowSword(int swordNumber, bool hideOthers) {
    if (!swords) return;
    if (hideOthers)
        for (eng::GameObject* child : swords->children()) child->SetActive(false);
    // Swords count from 1 and children from 0, so sword 3 shows child 2. Zero or a number beyond
    // the children shows none.
    if (swordNumber >= 1 && static_cast<std::size_t>(swordNumber) <= swords->childCount())
        swords->GetChild(static_cast<std::size_t>(swordNumber - 1)).SetActive(true);
}
