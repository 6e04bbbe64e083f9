/*
 * Holds the state of one level's run: its number, how it ended and the delayed panels that follow.
 * Awake registers the instance, the platform listeners and the level number; Start resets the
 * run's flags and times the start panel away. A loss comes in two steps, first the flag for who
 * fell, then SetLose, which shields the survivor through hooks, saves the game and schedules the
 * lost panel.
 */
#include "game/level/LevelManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformEvents.h"
#include "game/profile/KnightInfosController.h"

LevelManager* LevelManager::Instance = nullptr;

LevelManager::LevelManager() {
    // These texts are the keys Invoke looks up, so renaming a method means changing its text here
    // and in each Invoke call.
    ExposeMethod("DeactivateStartPanel", [this] { DeactivateStartPanel(); });
    ExposeMethod("ShowLostPanel", [this] { ShowLostPanel(); });
    ExposeMethod("ShowLoseButtons", [this] { ShowLoseButtons(); });
    ExposeMethod("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
    ExposeMethod("ShowWinButtons", [this] { ShowWinButtons(); });
}

LevelManager::~LevelManager() {
    // The listeners capture this object, so they have to be gone before it is, or the next
    // platform event would call into freed memory.
    if (focusListener >= 0) eng::PlatformEvents::RemoveListener(focusListener);
    if (quitListener >= 0) eng::PlatformEvents::RemoveListener(quitListener);
    if (padListener >= 0) eng::PlatformEvents::RemoveListener(padListener);
    if (Instance == this) Instance = nullptr;
}

void LevelManager::Awake() {
    Instance = this;
    // An id of 0 or more means already registered, so a repeated Awake does not add a second
    // listener.
    if (focusListener < 0)
        focusListener =
            eng::PlatformEvents::AddFocusListener([this](bool focused) { OnFocusChanged(focused); });
    if (quitListener < 0) quitListener = eng::PlatformEvents::AddQuitListener([this] { OnQuit(); });
    // Losing the pad is handled just like losing the focus.
    if (padListener < 0)
        padListener = eng::PlatformEvents::AddPadLostListener([this] { OnFocusChanged(false); });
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

// Reports a missing hook in debug builds only. With NDEBUG the body is empty, which is why the
// parameter is marked as possibly unused.
void LevelManager::HookUnset([[maybe_unused]] const char* name) {
#ifndef NDEBUG
    const std::string message = std::string("the level manager's ") + name +
                                " hook is unset: its scene's builder links it (LevelLinks)";
    eng::AssertFailed("hook != nullptr", message.c_str(), __FILE__, __LINE__);
#endif
}

void LevelManager::DeactivateStartPanel() {
    if (!startBackground) return;
    startBackground->SetActive(false);
}

void LevelManager::SetLose() {
    // The castle is tested first, so if both flags are set, the knight is the one made unhurtable.
    if (isCastleDead) {
        if (Linked(knight.makeUnhurtable, "knight.makeUnhurtable")) knight.makeUnhurtable();
    } else if (isKnightDead) {
        // Shielded without an end: the castle cannot fall too and report a second loss.
        if (Linked(castle.shield, "castle.shield")) castle.shield(false);
    }
    // Coins and experience earned so far in the level are kept whatever happens next.
    if (KnightInfosController::Instance) {
        KnightInfosController::Instance->SaveGame();
        // Set only when a save was really requested; without a KnightInfosController it keeps its
        // value.
        endSaved = true;
    }
    // The panel waits for kLostPanelDelay, while the shielding and the save above happen at once.
    Invoke("ShowLostPanel", kLostPanelDelay);
}
