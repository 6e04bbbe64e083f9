// Sword combo, skills, boosts, the final skill, the wings/cannon switch and the cannon shot.
#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParams.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/knight/BackCannonController.h"
#include "game/knight/KnightController.h"
#include "game/level/Spawn.h"
#include "game/profile/KnightInfosController.h"
#include "game/services/SoundManager.h"

namespace {

// Index n - 1 holds step n, the numbering that GetComboCount and CheckEndAnimation rely on, so the
// order of the names matters.
constexpr std::array<std::string_view, 6> kSwordAttackStates{
    "Sword-Attack1", "Sword-Attack2", "Sword-Attack3", "Sword-Attack4", "Sword-Attack5", "Sword-Attack6"};
constexpr std::string_view kLastSwordAttack = "Sword-Attack6";

void SetSprite(eng::Image* image, const eng::Sprite& sprite) {
    if (image) image->SetSprite(sprite);
}

void SetShown(eng::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

// ---- Queries ----

bool KnightController::IsSwordAttack(std::string_view name) const { return anim && anim->IsName(name); }

// Reads the step from the animation state now playing, not from comboCount, which may already be
// ahead through early presses. Outside the swings it answers 1, the same as the first step.
int KnightController::GetComboCount() const {
    for (int n = 1; n <= 6; ++n)
        if (IsSwordAttack(kSwordAttackStates[n - 1])) return n;
    return 1;
}

bool KnightController::IsAnimationEnded(std::string_view name) const {
    return anim && anim->HasFinished(name);
}

// ---- Sword combo ----

void KnightController::OnButtonAttackPressed() {
    // Every press counts toward the combo, also the refused ones (in the air, mid-skill).
    ++comboCount;
    // A refused press leaves the animator alone. During a swing the raised count is enough, since
    // CheckEndSwordAttack reads it when the step ends.
    if (IsBusy() || !OnGround() || isDead) return;
    isAttacking = true;
    canMove = false;
    eng::anim::SetBool(anim, "isAttacking", true);
}

// Asks after every state, but only one that has finished has an effect. The final skill is absent
// because StopFinalSkill is scheduled by time.
void KnightController::CheckEndAnimation() {
    for (int n = 1; n <= 6; ++n) CheckEndSwordAttack(kSwordAttackStates[n - 1], n);
    CheckEndBuff("SwordSkill-Buff");
    CheckEndSkillAttack("SwordSkill-Attack");
}

// Goes on to the next step only if enough presses were counted and totalCombo allows that step.
// With three presses and totalCombo 6, the end of step 1 finds 3 >= 2 and plays step 2, the end of
// step 2 plays step 3, and the end of step 3 finds 3 < 4 and stops.
void KnightController::CheckEndSwordAttack(std::string_view name, int attackComboCount) {
    if (!IsAnimationEnded(name)) return;
    const int next = attackComboCount + 1;
    // The sixth step has no successor, so it ends the combo whatever the two counts say.
    if (name != kLastSwordAttack && comboCount >= next && totalCombo >= next) {
        eng::anim::SetInteger(anim, "comboCount", next);
        return;
    }
    StopSwordAttack();
}

void KnightController::CheckEndBuff(std::string_view name) {
    if (IsAnimationEnded(name)) StopBuff();
}

void KnightController::CheckEndSkillAttack(std::string_view name) {
    if (IsAnimationEnded(name)) StopSkillAttack();
}

void KnightController::StopSwordAttack() {
    // Presses left over from this combo must not carry the next one forward, so the count starts
    // again from zero.
    comboCount = 0;
    isAttacking = false;
    canMove = true;
    ApplyFacingScale();
    if (anim) {
        anim->SetBool("isAttacking", false);
        anim->SetInteger("comboCount", 0);
    }
}

// Ends only the pose and frees movement. The boost itself runs on until its DeActive method is
// called by time.
void KnightController::StopBuff() {
    canMove = true;
    isUsingBuff = false;
    ApplyFacingScale();
    eng::anim::SetBool(anim, "isUsingBuff", false);
}

// The skill's cooldown flag and cover are left as they are, because the cooldown is separate from
// the length of the animation.
void KnightController::StopSkillAttack() {
    canMove = true;
    isUsingSkill = false;
    ApplyFacingScale();
    eng::anim::SetBool(anim, "isUsingSkill", false);
}

void KnightController::CheckStartSwordAttack(std::string_view name) {
    // One explosion per sixth step, and none for 2 s after it.
    if (!IsSwordAttack(name) || isUsingBoom) return;
    // Set before anything is scheduled: while the state plays, each further call would otherwise
    // schedule another explosion. The explosion at 0.425 s falls well inside the 2 s lock.
    isUsingBoom = true;
    Invoke("PerformBoomExplosion", 0.425f);
    Invoke("ResetUsingBoom", 2);
}

void KnightController::PerformBoomExplosion() {
    // Without a spawn point in the scene the explosion appears at the knight himself.
    Pools::Spawn("BoomExplosion", skillPos5 ? skillPos5->position() : transform().position());
}

void KnightController::ResetUsingBoom() { isUsingBoom = false; }

// ---- Skills ----

void KnightController::OnButtonSkillPressed(int skill) {
    if (IsBusy() || !OnGround() || isDead) return;
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    float cost = 0;
    // The switch only picks the cost, flag, cover and step of the skill, so the code after it is
    // the same for all three. An unknown number returns before any state has changed.
    bool* coolDownFlag = nullptr;
    eng::Image* cover = nullptr;
    const char* step = nullptr;
    switch (skill) {
        case 1:
            cost = profile->skill1Energy, coolDownFlag = &isSkill1Disable, cover = btnSkill1Disable;
            step = "PerformLightningBall";
            break;
        case 2:
            cost = profile->skill2Energy, coolDownFlag = &isSkill2Disable, cover = btnSkill2Disable;
            step = "PerformIceSpell";
            break;
        case 3:
            cost = profile->skill3Energy, coolDownFlag = &isSkill3Disable, cover = btnSkill3Disable;
            step = "PerformTornado";
            break;
        default:
            return;
    }
    // Energy is only checked here; it is spent when the effect appears.
    if (energy < cost) return;
    canMove = false;
    isUsingSkill = true;
    *coolDownFlag = true;
    ShowCover(cover);
    eng::anim::SetBool(anim, "isUsingSkill", true);
    // The step is scheduled by name as plain text, so the strings in the switch have to be kept in
    // line with the names Invoke knows.
    Invoke(step, skillTime);
}

// Runs when the effect appears, so facing and position are those of that moment, not of the button
// press. rightIsNegative tells which mirror sends the effect to the right.
void KnightController::CastSkill(eng::Transform* spawnPoint, std::string_view tag, bool rightIsNegative,
                                 float cost) {
    // The art faces left, so the knight shows right at a non-positive x scale.
    const bool showsRight = transform().localScale().x <= 0;
    // At x scale -1 the knight shows right: the lightning ball (true) gets -1 and the tornado
    // (false) gets 1. At x scale 1 both signs swap.
    const float factor = (showsRight == rightIsNegative) ? -1.0f : 1.0f;
    Pools::Spawn(tag, spawnPoint ? spawnPoint->position() : transform().position(), factor);
    energy -= cost;
    RefreshEnergyDisplay();
}

void KnightController::PerformLightningBall() {
    const KnightInfosController* p = KnightInfosController::Instance;
    // The cost is read from the profile again here; without a profile the cast is free.
    CastSkill(skillPos1, "LightningBall", true, p ? p->skill1Energy : 0);
}

void KnightController::PerformIceSpell() {
    const KnightInfosController* p = KnightInfosController::Instance;
    CastSkill(skillPos2, "IceSpell", true, p ? p->skill2Energy : 0);
}

void KnightController::PerformTornado() {
    const KnightInfosController* p = KnightInfosController::Instance;
    CastSkill(skillPos3, "Tornado", false, p ? p->skill3Energy : 0);
}

// A complete tornado cast under another name, energy cost included.
void KnightController::PerformSkill() { PerformTornado(); }

// ---- Boosts ----

void KnightController::OnButtonSpeedBoostPressed() {
    const KnightInfosController* p = KnightInfosController::Instance;
    // Refusing while the boost is active keeps the bonus from being added twice.
    if (!p || IsBusy() || !OnGround() || isDead || isUsingSpeedBoost || energy < p->speedBoostEnergy) return;
    canMove = false;
    // Two flags with two lifetimes: isUsingBuff ends with the pose in StopBuff, isUsingSpeedBoost
    // with the boost in DeActiveSpeedBoost.
    isUsingBuff = true;
    eng::anim::SetBool(anim, "isUsingBuff", true);
    isUsingSpeedBoost = true;
    // DeActiveSpeedBoost subtracts the profile's bonus as it reads then, so the speed returns to
    // its old value only if that bonus has not changed meanwhile.
    speed += p->speedBoostBonus;
    SetShown(vortex, true);
    isSpeedBoostDisable = true;
    ShowCover(btnSpeedBoostDisable);
    Invoke("DeActiveSpeedBoost", speedBoostDuration);
    // Boosts are paid for at the press, unlike the skills, which pay in CastSkill.
    energy -= p->speedBoostEnergy;
    RefreshEnergyDisplay();
    SoundManager::Call(&SoundManager::PlayBoostSound);
}

void KnightController::DeActiveSpeedBoost() {
    isUsingSpeedBoost = false;
    if (const KnightInfosController* p = KnightInfosController::Instance) speed -= p->speedBoostBonus;
    SetShown(vortex, false);
}

void KnightController::OnButtonDefenseBoostPressed() {
    const KnightInfosController* p = KnightInfosController::Instance;
    if (!p || IsBusy() || !OnGround() || isDead || isUsingDefenseBoost || energy < p->defenseBoostEnergy)
        return;
    canMove = false;
    isUsingBuff = true;
    eng::anim::SetBool(anim, "isUsingBuff", true);
    isUsingDefenseBoost = true;
    // Defense is the share of a blow that TakeDamage removes. Raised from 0.25 to 0.5, it cuts a
    // blow of 40 from 30 to 20 health. DeActiveDefenseBoost takes the same bonus off again.
    defense += p->defenseBoostBonus;
    SetShown(fireShield, true);
    isDefenseBoostDisable = true;
    ShowCover(btnDefenseBoostDisable);
    Invoke("DeActiveDefenseBoost", defenseBoostDuration);
    energy -= p->defenseBoostEnergy;
    RefreshEnergyDisplay();
}

void KnightController::DeActiveDefenseBoost() {
    isUsingDefenseBoost = false;
    if (const KnightInfosController* p = KnightInfosController::Instance) defense -= p->defenseBoostBonus;
    SetShown(fireShield, false);
}

// ---- Final skill ----

void KnightController::OnButtonFinalSkillPressed() {
    const KnightInfosController* p = KnightInfosController::Instance;
    if (!p || IsBusy() || !OnGround() || isDead || energy < p->finalEnergy) return;
    canMove = false;
    isUsingFinalSkill = true;
    isFinalDisable = true;
    ShowCover(btnFinalDisable);
    eng::anim::SetBool(anim, "isUsingFinalSkill", true);
    // The flame comes 0.3 s into the skill and StopFinalSkill hides it, so finalDuration has to be
    // longer than 0.3 s, or the flame would be shown after the stop.
    Invoke("PerformFinalSkill", 0.3f);
    // Ends by time, not with an animation state.
    Invoke("StopFinalSkill", p->finalDuration);
    energy -= p->finalEnergy;
    RefreshEnergyDisplay();
}

void KnightController::PerformFinalSkill() {
    SetShown(FireFlame, true);
    SoundManager::Call(&SoundManager::PlayBurnSound);
}

void KnightController::StopFinalSkill() {
    SetShown(FireFlame, false);
    canMove = true;
    isUsingFinalSkill = false;
    ApplyFacingScale();
    eng::anim::SetBool(anim, "isUsingFinalSkill", false);
}

// ---- Wings and cannon ----

void KnightController::OnButtonSwitchPressed() {
    // Die has hidden both wings and cannon arm; a switch after death would show one of them again.
    if (isDead) return;
    // The flag flips first because ShowModeButtons reads it to choose the icons.
    isUsingWings = !isUsingWings;
    ShowModeButtons();
    SetShown(wings, isUsingWings);
    SetShown(backArm, !isUsingWings);
}

// Loads all four icons together, so ShowModeButtons can take a set jumpSprite as the sign that the
// others are loaded too.
void KnightController::LoadModeSprites() {
    auto load = [](std::string_view name) {
        std::string path(kButtonSprites);
        path += name;
        return eng::LoadSprite(path);
    };
    toCannonSprite = load("btn-cannon"), toWingsSprite = load("btn-wings");
    jumpSprite = load("btn-Jump"), shootSprite = load("btn-Shoot");
}

void KnightController::ShowModeButtons() {
    // The switch shows the mode it leads back to.
    if (!jumpSprite) LoadModeSprites();
    SetSprite(btnSwitch, isUsingWings ? toCannonSprite : toWingsSprite);
    SetSprite(btnJump, isUsingWings ? jumpSprite : shootSprite);
    // Jump and shot share one button, so the cooldown cover shows only in cannon mode; switching
    // back before the cooldown ends brings it up again.
    if (btnShootDisable) btnShootDisable->gameObject().SetActive(!isUsingWings && isShootingDisable);
}

void KnightController::ProcessShoot() {
    const float now = eng::Time::time();
    // shootTime is the earliest moment of the next shot. With a cooldown of 2 s, a shot at 10 s
    // sets it to 12: a press at 11.9 is ignored, one at exactly 12 fires.
    if (now < shootTime) return;
    lastShootTime = now;
    shootTime = now + kShootCoolDown;
    // The cooldown and its cover start even when no cannon is found.
    if (auto* cannon = backArm ? backArm->GetComponent<BackCannonController>() : nullptr)
        cannon->ProcessShoot();
    isShootingDisable = true;
    ShowCover(btnShootDisable);
}
