#include "game/level/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformEvents.h"
#include "game/profile/KnightInfosController.h"

LevelManager* LevelManager::Instance = nullptr;

LevelManager::LevelManager() {
    ExposeMethod("DeactivateStartPanel", [this] { DeactivateStartPanel(); });
    ExposeMethod("ShowLostPanel", [this] { ShowLostPanel(); });
    ExposeMethod("ShowLoseButtons", [this] { ShowLoseButtons(); });
    ExposeMethod("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
    ExposeMethod("ShowWinButtons", [this] { ShowWinButtons(); });
}

LevelManager::~LevelManager() {
    if (focusListener >= 0) eng::PlatformEvents::RemoveListener(focusListener);
    if (Instance == this) Instance = nullptr;
}

void LevelManager::Awake() {
    Instance = this;
    if (focusListener < 0)
        focusListener =
            eng::PlatformEvents::AddFocusListener([this](bool focused) { OnFocusChanged(focused); });
    // Set here rather than in Start: other components read it from their own Starts on.
    if (level == kLevelFromScene) level = LevelForBuildIndex(scene().buildIndex());
}

void LevelManager::Start() {
    isWon = false;
    isCastleDead = false;
    isKnightDead = false;
    isUsedRevive = false;
    endSaved = false;
    Invoke("DeactivateStartPanel", kStartPanelSeconds);
}

void LevelManager::DeactivateStartPanel() {
    if (!startBackground) return;
    startBackground->SetActive(false);
}

void LevelManager::SetLose() {
    if (isCastleDead) {
        if (knight.makeUnhurtable) knight.makeUnhurtable();
    } else if (isKnightDead) {
        // Shielded without an end: the castle cannot fall too and report a second loss.
        if (castle.shield) castle.shield(false);
    }
    // Coins and experience earned so far in the level are kept whatever happens next.
    if (KnightInfosController::Instance) {
        KnightInfosController::Instance->SaveGame();
        endSaved = true;
    }
    Invoke("ShowLostPanel", kLostPanelDelay);
}
