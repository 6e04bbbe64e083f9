// Blows taken, death and revival, experience and level-ups, moods, and the pickups.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/knight/EmotionController.h"
#include "game/knight/KnightController.h"
#include "game/knight/KnightSwordController.h"
#include "game/level/CoinController.h"
#include "game/level/DamageNumbers.h"
#include "game/level/LevelManager.h"
#include "game/level/LootValues.h"
#include "game/level/PrincessController.h"
#include "game/level/Spawn.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/services/SoundManager.h"

namespace {

void SetShown(eng::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

PrincessController* PrincessOf(eng::GameObject* princess) {
    return princess ? princess->GetComponent<PrincessController>() : nullptr;
}

int MaxLevel() { return Constants::Table().KNIGHT_MAX_LEVEL; }

void ShowEmotion(std::string_view name) {
    if (EmotionController::Instance) EmotionController::Instance->ShowEmotion(name);
}
void ShowDeadEmotion(float posX) {
    if (EmotionController::Instance) EmotionController::Instance->ShowDeadEmotion(posX);
}

}  // namespace

void KnightController::ExposeDamageMethods() {
    ExposeMethod("DeactivateProtection", [this] { DeactivateProtection(); });
    ExposeMethod("ResetSupplyCollect", [this] { ResetSupplyCollect(); });
}

// ---- Blows ----

void KnightController::TakeDamage(float damage) {
    if (isDead || !canBeHurted) return;
    const float d = std::floor(damage - damage * defense);
    health = std::max(health - d, 0.0f);
    RefreshHealthDisplay();
    SpawnDamage(d);
    if (health > 0) {
        SoundManager::Call(&SoundManager::PlayKnightHitSound);
        return;
    }
    Die();
}

void KnightController::Die() {
    isFacingRight = false;
    isDead = true;
    transform().SetLocalScale(kFacingLeftScale);
    if (anim) {
        anim->SetBool("isDead", true);
        anim->SetBool("isAttacking", false);
        anim->SetInteger("comboCount", 0);
    }
    for (eng::GameObject* part : {wings, backArm, swordTrail, vortex, fireShield, FireFlame})
        SetShown(part, false);
    if (canvas) canvas->SetEnabled(false);
    if (PrincessController* p = PrincessOf(princess)) p->SetLost();
    ENG_ASSERT(LevelManager::Instance, "the knight dies in a level, which has a LevelManager");
    LevelManager::Instance->SetKnightDead();
    LevelManager::Instance->SetLose();
    SoundManager::Call(&SoundManager::PlayKnightDeadSound);
    ShowDeadEmotion(transform().position().x);
}

void KnightController::SpawnDamage(float damage) {
    DamageNumbers::SpawnDamage(damage, transform().position(), DamageNumbers::kHeightOverCharacter);
}

// ---- Revival and protection ----

void KnightController::Revive() { ResetValues(); }

void KnightController::ResetValues() {
    isRunning = isFacingRight = isJumping = isAttacking = false;
    isUsingBuff = isUsingSkill = isUsingSpeedBoost = isUsingDefenseBoost = false;
    isUsingBoom = isUsingFinalSkill = isDead = isTakingOff = false;
    isGrounded = canMove = isUsingWings = canBeHurted = true;
    comboCount = 0;

    // The facing stays left as he fell. He stands up in wings mode, so the HUD shows that
    // mode too: a jump button left with the cannon's icon and cover would refuse every jump
    // until the cannon had cooled down. The cannon's cooldown itself keeps counting.
    SetShown(wings, true);
    SetShown(backArm, false);
    SetShown(swordTrail, true);
    ShowModeButtons();
    if (canvas) canvas->SetEnabled(true);

    health = eng::RoundToEven(startHealth * kRevivedHealthShare);
    RefreshHealthDisplay();

    if (anim) {
        for (const char* flag :
             {"isRunning", "isJumping", "isAttacking", "isDead", "isUsingSkill", "isUsingBuff"})
            anim->SetBool(flag, false);
        anim->SetInteger("comboCount", 0);
    }
    if (PrincessController* p = PrincessOf(princess)) p->ResetValues();
}

void KnightController::ActivateProtection(bool isUsedRevive) {
    canBeHurted = false;
    if (isUsedRevive) Invoke("DeactivateProtection", kReviveProtectionSeconds);
}

void KnightController::DeactivateProtection() { canBeHurted = true; }

// ---- Experience ----

void KnightController::AddExp(float enemyExp) {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    const int maxLevel = MaxLevel();
    if (profile->level >= maxLevel) return;

    exp += eng::RoundToEven(enemyExp + enemyExp * expBonus);
    profile->exp = exp;

    // One level per gain at most: a surplus past the next threshold waits for the next gain.
    if (exp >= levelExp) {
        exp -= levelExp;
        if (profile->level < maxLevel) {
            ++profile->level;
            profile->exp = exp;
            profile->GetInfos();
            levelExp = profile->currentLevelExp;
            // Only the maxima rise. Bars and texts are refreshed together: a full bar beside
            // "60/65" would tell the player two different things.
            startHealth = profile->health;
            startEnergy = profile->energy;
            if (KnightSwordController::Instance) KnightSwordController::Instance->UpdateDamage();
            if (txtLevel) txtLevel->SetText(std::to_string(profile->level));
            RefreshHealthDisplay();
            RefreshEnergyDisplay();
        }
    }
    if (expBar) expBar->SetFillAmount(profile->level < maxLevel ? exp / levelExp : 0.0f);
    SaveIfLevelEnded();
}

// The level saved its end already (won or lost): what is gained after it is saved again, so a
// kill or a coin in the same frame as the end, or a coin picked up under the win panel, is kept.
void KnightController::SaveIfLevelEnded() {
    if (LevelManager::Instance && LevelManager::Instance->IsEndSaved() && KnightInfosController::Instance)
        KnightInfosController::Instance->SaveGame();
}

// ---- Moods ----

std::string_view KnightController::ChooseEmotion() const {
    const float h = health;
    const float m = startHealth;
    if (h >= 0.7f * m) return eng::Random::Range(0.0f, 1.0f) < 0.5f ? "Laugh" : "Smile";
    if (h >= 0.2f * m && h <= 0.32f * m) return "Anxious";
    if (h < 0.2f * m) return "Worry";
    return {};
}

void KnightController::ExpressEmotion() {
    const std::string_view mood = ChooseEmotion();
    if (!mood.empty()) ShowEmotion(mood);
}

// ---- Pickups ----

void KnightController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.CompareTag("Coin")) {
        CollectCoin(other);
    } else if (other.CompareTag("Coins")) {
        if (!TakeSupply(other, "Star")) return;
        if (KnightInfosController::Instance)
            KnightInfosController::Instance->AddCoins(LootValues::CoinBag(LevelManager::Difficulty()));
        SaveIfLevelEnded();
        SoundManager::Call(&SoundManager::PlayCoinSound);
    } else if (other.CompareTag("Health")) {
        if (!TakeSupply(other, "Heart")) return;
        health = std::min(health + eng::RoundToEven(startHealth * kHeartHealthShare), startHealth);
        RefreshHealthDisplay();
        SoundManager::Call(&SoundManager::PlayBoostSound);
    }
}

void KnightController::CollectCoin(eng::Collider2D& coin) {
    CoinController* c = coin.gameObject().GetComponent<CoinController>();
    // A coin still in the air stays; it can be taken at a later contact once it has landed.
    if (!c || !c->GetIsGrounded()) return;
    // The body and the sword may touch the same coin in one step: it is taken once.
    if (!coin.gameObject().activeInHierarchy()) return;
    if (KnightInfosController::Instance) KnightInfosController::Instance->AddCoins(c->value);
    SaveIfLevelEnded();
    c->Deactive();
    SoundManager::Call(&SoundManager::PlayCoinSound);
}

bool KnightController::TakeSupply(eng::Collider2D& supply, std::string_view effect) {
    if (isSupplyCollected) return false;
    isSupplyCollected = true;
    Invoke("ResetSupplyCollect", kSupplyLockSeconds);
    supply.gameObject().SetActive(false);
    Pools::Spawn(effect, transform().position());
    return true;
}

void KnightController::ResetSupplyCollect() { isSupplyCollected = false; }
