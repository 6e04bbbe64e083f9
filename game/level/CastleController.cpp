/*
 * Keeps the castle's health through a level, from Start, which sizes it by the level number,
 * through the blows to the fall and a possible revive. Each accepted blow lowers the health, then
 * refreshes the bar, floats the damage digits and plays a sound; the one that reaches 0 also sets
 * the princess mourning and reports the loss to LevelManager. Two flags gate the damage: isDead
 * after a fall and canBeHurted while a shield is up. CastleWarnings polls the blow count and side
 * kept here instead of being called.
 */
#include "game/level/CastleController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Image.h"
#include "game/level/DamageNumbers.h"
#include "game/level/LevelManager.h"
#include "game/level/PrincessController.h"
#include "game/services/SoundManager.h"

CastleController* CastleController::Instance = nullptr;

namespace {

// Extra health from a level on, added up: later castles are tougher.
struct HealthStep {
    int fromLevel;
    float bonus;
};
constexpr HealthStep kHealthSteps[] = {{16, 250},  {24, 350},  {31, 450},  {38, 750},
                                       {46, 1200}, {52, 1400}, {61, 1800}, {68, 2200}};

// The walls grow towers, banners and a golden roof as the stages go by.
constexpr int kStageFirstChild = 1;
constexpr int kStageLevels[] = {15, 30, 45};

}  // namespace

CastleController::CastleController() {
    // Invoke finds the method by this text, so it must match the name used in ActivateProtection.
    ExposeMethod("DeactivateProtection", [this] { DeactivateProtection(); });
}

CastleController::~CastleController() {
    // Clears the pointer only if it is still this castle, so a late destruction cannot wipe out a
    // successor that has already registered in Awake.
    if (Instance == this) Instance = nullptr;
}

void CastleController::Awake() { Instance = this; }

float CastleController::StartHealthForLevel(int level) {
    float h = level < 8 ? 100.0f : 180.0f;
    // Steps are inclusive and add up: level 31 gets 180 + 250 + 350 + 450 = 1230, while level 7
    // keeps the bare 100.
    for (const HealthStep& step : kHealthSteps)
        if (level >= step.fromLevel) h += step.bonus;
    return h;
}

void CastleController::Start() {
    const int level = LevelManager::Current();
    startHealth = StartHealthForLevel(level);
    health = startHealth;
    canBeHurted = true;
    isDead = false;

    eng::GameObject& self = gameObject();
    for (int i = 0; i < 3; ++i) {
        const std::size_t child = static_cast<std::size_t>(kStageFirstChild + i);
        // The comparison is strict, so the first stage shows from level 16, not 15. Stages stay on
        // once passed, and a castle with fewer children simply skips the missing ones.
        if (child < self.childCount()) self.GetChild(child).SetActive(level > kStageLevels[i]);
    }
}

void CastleController::ShowHealth() {
    if (healthBar) healthBar->SetFillAmount(startHealth > 0 ? health / startHealth : 0.0f);
}

void CastleController::takeDamage(float damage) {
    if (isDead || !canBeHurted) return;
    // A last blow bigger than what is left leaves the castle at 0, never below: the bar, the
    // stars and the revive all read the health as a share of the full one.
    health = std::max(0.0f, health - damage);
    ++blowsTaken;
    ShowHealth();
    SpawnDamage(damage);
    SoundManager::Call(&SoundManager::PlayCastleHitSound);

    if (health <= 0) {
        // Set before anything is told of the fall, so further blows return early and the loss is
        // reported once.
        isDead = true;
        if (canvas) canvas->SetActive(false);
        if (princess)
            if (auto* p = princess->GetComponent<PrincessController>()) p->SetLost();
        ENG_ASSERT(LevelManager::Instance, "a castle falls in a level, which has a LevelManager");
        // Must come before SetLose, which reads this flag to decide whom to shield.
        LevelManager::Instance->SetCastleDead();
        LevelManager::Instance->SetLose();
    }
}

void CastleController::NoteBlowFrom(float weaponX) {
    // A weapon exactly level with the castle's x counts as coming from the right.
    lastBlowSide = weaponX < transform().position().x ? -1 : 1;
}

void CastleController::SpawnDamage(float damage) {
    DamageNumbers::SpawnDamage(damage, transform().position(), DamageNumbers::kHeightOverCastle);
}

void CastleController::ActivateProtection(bool isUsedRevive) {
    canBeHurted = false;
    if (isUsedRevive) Invoke("DeactivateProtection", kReviveProtectionSeconds);
}

void CastleController::DeactivateProtection() { canBeHurted = true; }

void CastleController::Revive() {
    // This also drops a shield already up, so protection after a revive holds only if
    // ActivateProtection is called after this method.
    canBeHurted = true;
    isDead = false;
    // Rounded to a whole number: a full health of 430 comes back as 258.
    health = eng::RoundToEven(startHealth * kReviveHealthShare);
    if (canvas) canvas->SetActive(true);
    ShowHealth();
    if (princess)
        if (auto* p = princess->GetComponent<PrincessController>()) p->ResetValues();
}
