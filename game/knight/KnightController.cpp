/*
 * Sets the knight up from the profile and drives him frame by frame: Update reads the fall speed,
 * turns the held move buttons into facing and running, recovers health and energy, drains the
 * button covers, and last checks the combo and the ends of animations. A dead knight skips the
 * middle steps but still gets the animator checks. The shoot cover is timed apart from the others,
 * in FixedUpdate. The displays are redrawn only by the code that changes a value.
 */
#include "game/knight/KnightController.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

KnightController* KnightController::Instance = nullptr;

KnightController::KnightController() {
    // The strings are the names under which these steps are scheduled, so renaming a method here
    // means changing its string and every place that schedules it.
    ExposeMethod("Jump", [this] { Jump(); });
    ExposeMethod("PerformLightningBall", [this] { PerformLightningBall(); });
    ExposeMethod("PerformIceSpell", [this] { PerformIceSpell(); });
    ExposeMethod("PerformTornado", [this] { PerformTornado(); });
    ExposeMethod("DeActiveSpeedBoost", [this] { DeActiveSpeedBoost(); });
    ExposeMethod("DeActiveDefenseBoost", [this] { DeActiveDefenseBoost(); });
    ExposeMethod("PerformFinalSkill", [this] { PerformFinalSkill(); });
    ExposeMethod("StopFinalSkill", [this] { StopFinalSkill(); });
    ExposeMethod("PerformBoomExplosion", [this] { PerformBoomExplosion(); });
    ExposeMethod("ResetUsingBoom", [this] { ResetUsingBoom(); });
    ExposeDamageMethods();
}

KnightController::~KnightController() {
    // Clears the pointer only if it is still this knight's, so a later knight that has already
    // taken it in Awake keeps it.
    if (Instance == this) Instance = nullptr;
}

void KnightController::Awake() { Instance = this; }

void KnightController::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    wingAnim = wings ? wings->GetComponent<eng::Animator>() : nullptr;
    rigidBody = gameObject().GetComponent<eng::Rigidbody2D>();
    LoadModeSprites();

    // The flags are set before the profile is looked up, so they are valid even when Start returns
    // early.
    isUsingWings = canBeHurted = canMove = isGrounded = true;
    isRunning = isFacingRight = isJumping = isAttacking = false;
    isUsingBuff = isUsingSkill = isUsingSpeedBoost = isUsingDefenseBoost = false;
    isUsingBoom = isUsingFinalSkill = isDead = isSupplyCollected = false;
    isSkill1Disable = isSkill2Disable = isSkill3Disable = false;
    isSpeedBoostDisable = isDefenseBoostDisable = isFinalDisable = isShootingDisable = false;
    isButtonMoveLeftPressed = isButtonMoveRightPressed = isTakingOff = false;

    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) {
        eng::Log::Error(
            "KnightController: the scene has no KnightInfosController; the knight keeps no statistics");
        // Health and startHealth both stay 0 here, so Recover finds nothing missing and never
        // reaches the division in the displays.
        return;
    }
    startHealth = health = profile->health;
    recoverHealth = profile->healthRecoverAmount;
    startEnergy = energy = profile->energy;
    recoverEnergy = profile->energyRecoverAmount;
    defense = profile->defenseBonus;
    speed = profile->speed;
    exp = profile->exp;
    levelExp = profile->currentLevelExp;
    expBonus = profile->expBonus;
    jumpForce = 6.5f;
    speedBoostDuration = profile->speedBoostDuration;
    defenseBoostDuration = profile->defenseBoostDuration;
    // Zero lies in the past for game time, so the first loss is followed by a recovery tick
    // without waiting.
    recoverHealthTime = recoverEnergyTime = 0;
    recoverHealthDuration = profile->healthRecoverSpeed;
    recoverEnergyDuration = profile->energyRecoverSpeed;
    shootTime = lastShootTime = 0;
    comboCount = 0;
    totalCombo = profile->comboAttack;

    if (swordTrail) swordTrail->SetActive(true);
    ShowSword(EquippedSwordNumber(), false);

    const int maxLevel = Constants::Table().KNIGHT_MAX_LEVEL;
    // At the top level the bar stays empty and levelExp is not used as a divisor. Below it, 30 of
    // 120 experience fills a quarter.
    if (expBar) expBar->SetFillAmount(profile->level < maxLevel ? exp / levelExp : 0.0f);
    if (txtLevel) txtLevel->SetText(std::to_string(profile->level));
    // The bars keep the fill the scene gave them until the first change.
    if (txtHealth) {
        txtHealth->SetText(eng::FloatToText(health) + "/" + eng::FloatToText(startHealth));
        if (txtEnergy) txtEnergy->SetText(eng::FloatToText(energy) + "/" + eng::FloatToText(startEnergy));
    }
}

void KnightController::Update() {
    const float verticalSpeed = rigidBody ? rigidBody->velocity().y : 0.0f;
    eng::anim::SetFloat(anim, "verticalSpeed", verticalSpeed);
    // The jump state ends when the knight starts to fall, not when he lands; isGrounded is kept
    // separately.
    if (isJumping && verticalSpeed <= -0.01f) {
        isJumping = false;
        eng::anim::SetBool(anim, "isJumping", false);
    }

    if (!isDead) {
        // Facing follows the buttons at once; the scale waits while an action holds the pose.
        const bool holdsPose = isAttacking || isUsingSkill || isUsingBuff;
        if (isButtonMoveRightPressed) {
            isRunning = true;
            isFacingRight = true;
            if (!holdsPose) transform().SetLocalScale(kFacingRightScale);
            eng::anim::SetBool(anim, "isRunning", true);
        }
        // Comes after the right button, so with both held the knight ends the frame facing left.
        if (isButtonMoveLeftPressed) {
            isRunning = true;
            isFacingRight = false;
            if (!holdsPose) transform().SetLocalScale(kFacingLeftScale);
            eng::anim::SetBool(anim, "isRunning", true);
        }
        // Stops him when the button of his current facing is not held. With both held he faces
        // left and left is pressed, so he keeps running.
        if ((!isButtonMoveRightPressed && isFacingRight) || (!isButtonMoveLeftPressed && !isFacingRight)) {
            isRunning = false;
            eng::anim::SetBool(anim, "isRunning", false);
        }
        // canMove holds back only the movement; the running flag and animation above follow the
        // buttons regardless.
        if (isRunning && canMove) Run();
        Recover();
        DrainCovers();
    }

    CheckStartSwordAttack("Sword-Attack6");
    CheckEndAnimation();
}

void KnightController::FixedUpdate() {
    if (!isShootingDisable) return;
    // Measured from the time of the shot, so the result does not depend on the step rate: 7 s into
    // the 14 s cooldown the fill is 0.5. It also runs on while the knight is dead, unlike the
    // covers drained in Update.
    const float fill = 1 - (eng::Time::time() - lastShootTime) / kShootCoolDown;
    if (btnShootDisable) btnShootDisable->SetFillAmount(fill);
    if (fill <= 0) {
        // The flag is cleared even without a cover image, so the cooldown ends in either case.
        isShootingDisable = false;
        HideCover(btnShootDisable);
    }
}

void KnightController::Recover() {
    const float now = eng::Time::time();
    // A full value does not advance its tick, so the first tick after a loss comes at once.
    if (now >= recoverHealthTime && health < startHealth) {
        // The cap keeps a tick from overshooting: 95 of 100 with a recovery of 10 gives 100, not
        // 105.
        health = std::min(health + recoverHealth, startHealth);
        RefreshHealthDisplay();
        // The next tick is counted from now rather than from the missed due time, so a long frame
        // gives one tick and no burst of catching up.
        recoverHealthTime = now + recoverHealthDuration;
    }
    if (now >= recoverEnergyTime && energy < startEnergy) {
        energy = std::min(energy + recoverEnergy, startEnergy);
        RefreshEnergyDisplay();
        recoverEnergyTime = now + recoverEnergyDuration;
    }
}

void KnightController::DrainCover(bool& flag, eng::Image* cover, float coolDown) {
    if (!flag) return;
    // The fill of the image is the only record of the time left, so without an image the cooldown
    // ends at once.
    if (!cover) {
        flag = false;
        return;
    }
    // Counted in frames, not seconds: the cover empties in about the cooldown at 60 fps.
    const float fill = cover->fillAmount() - 0.01f / coolDown * 1.66f;
    cover->SetFillAmount(fill);
    if (fill <= 0) {
        flag = false;
        HideCover(cover);
    }
}

void KnightController::DrainCovers() {
    const KnightInfosController* p = KnightInfosController::Instance;
    // Frames still run while the game is paused (so the UI answers); a pause must not
    // count toward a cooldown.
    if (!p || eng::Time::deltaTime() <= 0) return;
    // The cooldowns are read anew each frame, so a changed profile value alters the pace of a
    // cover already draining, from the fill it has reached.
    DrainCover(isSkill1Disable, btnSkill1Disable, p->skill1CoolDownTime);
    DrainCover(isSkill2Disable, btnSkill2Disable, p->skill2CoolDownTime);
    DrainCover(isSkill3Disable, btnSkill3Disable, p->skill3CoolDownTime);
    DrainCover(isSpeedBoostDisable, btnSpeedBoostDisable, p->speedBoostCoolDownTime);
    DrainCover(isDefenseBoostDisable, btnDefenseBoostDisable, p->defenseBoostCoolDownTime);
    DrainCover(isFinalDisable, btnFinalDisable, p->finalCoolDownTime);
}

void KnightController::RefreshHealthDisplay() {
    // startHealth must not be 0 here. Recover meets this, as it calls only when health is below
    // it.
    const float fill = health / startHealth;
    if (healthBar) healthBar->SetFillAmount(fill);
    if (followHealthBar) followHealthBar->SetFillAmount(fill);
    if (txtHealth) txtHealth->SetText(eng::FloatToText(health) + "/" + eng::FloatToText(startHealth));
}

void KnightController::RefreshEnergyDisplay() {
    if (energyBar) energyBar->SetFillAmount(energy / startEnergy);
    if (txtEnergy) txtEnergy->SetText(eng::FloatToText(energy) + "/" + eng::FloatToText(startEnergy));
}

void KnightController::ApplyFacingScale() {
    // The facing flag can change while an action holds the pose, so this brings the scale back in
    // line with it.
    transform().SetLocalScale(isFacingRight ? kFacingRightScale : kFacingLeftScale);
}

void KnightController::ShowCover(eng::Image* cover) {
    if (!cover) return;
    // DrainCover counts down from the current fill, so it has to be full again before each
    // cooldown. The matching disable flag is not set here; without it the cover would stay up and
    // never drain.
    cover->SetFillAmount(1);
    cover->gameObject().SetActive(true);
}

void KnightController::HideCover(eng::Image* cover) {
    if (cover) cover->gameObject().SetActive(false);
}
