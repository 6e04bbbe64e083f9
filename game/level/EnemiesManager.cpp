/*
 * Runs the waves as a chain: Start launches a coroutine for child 0, and each call of
 * NotifyWageDefeated then launches the next one or ends the level. `currentWage` counts the beaten
 * waves, so while some remain it is also the index of the next child. The ending asks the live
 * LevelManager whether anyone has fallen before it reports the win and schedules CompleteLevel by
 * name.
 */
#include "game/level/EnemiesManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/PigController.h"
#include "game/level/PrincessController.h"

EnemiesManager* EnemiesManager::Instance = nullptr;

EnemiesManager::EnemiesManager() {
    ExposeMethod("CompleteLevel", [this] { CompleteLevel(); });
}

EnemiesManager::~EnemiesManager() {
    if (Instance == this) Instance = nullptr;
}

void EnemiesManager::Awake() { Instance = this; }

void EnemiesManager::Start() {
    totalWages = static_cast<int>(gameObject().childCount());
    currentWage = 0;
    areAllWagesDefeated = false;
    if (static_cast<int>(wages.size()) != totalWages)
        eng::Log::Warning("EnemiesManager '" + gameObject().name() + "': " + std::to_string(totalWages) +
                          " wave objects but " + std::to_string(wages.size()) +
                          " entries in wages; the level cannot be won unless they match");
    StartCoroutine(ActiveWage(0, kFirstWageDelay));
}

eng::Routine EnemiesManager::ActiveWage(int wageNum, float delayTime) {
    co_await eng::WaitForSeconds{delayTime};
    // Either count may be the shorter: with 3 children and 2 entries, wave 2 ends here and stays
    // hidden.
    if (wageNum < 0 || wageNum >= static_cast<int>(wages.size())) co_return;
    if (wageNum >= static_cast<int>(gameObject().childCount())) co_return;
    if (txtWage) {
        // The beaten count plus one names the wave coming in: after 1 of 3 it reads "Wave 2/3".
        txtWage->SetText("Wave " + std::to_string(currentWage + 1) + "/" + std::to_string(totalWages));
        ShowBanner(true);
    }
    gameObject().GetChild(static_cast<std::size_t>(wageNum)).SetActive(true);
}

void EnemiesManager::ShowBanner(bool on) {
    if (txtWage) txtWage->gameObject().SetActive(on);
}

void EnemiesManager::NotifyWageDefeated() {
    // Raised before the supply check, which compares waves beaten: an entry of 1 sends the pig
    // after the first wave.
    ++currentWage;
    if (onWageBeaten) onWageBeaten();
    PigController* pigController = pig ? pig->GetComponent<PigController>() : nullptr;
    if (pigController && std::find(supplyWages.begin(), supplyWages.end(), currentWage) != supplyWages.end())
        pigController->ActivePig();

    if (currentWage < totalWages) {
        // Down for the pause between waves; ActiveWage puts it up again with the new number.
        ShowBanner(false);
        StartCoroutine(ActiveWage(currentWage, kNextWageDelay));
        return;
    }

    // Set before the check on the fallen, so it stays true even when the victory is held back.
    areAllWagesDefeated = true;
    LevelManager* level = LevelManager::Instance;
    // A fallen castle or knight holds the victory back; a revive grants it later.
    if (level && (level->GetCastleDead() || level->GetKnightDead())) return;
    if (PrincessController* p = princess ? princess->GetComponent<PrincessController>() : nullptr)
        p->SetWin();
    if (level) level->SetIsWon();
    if (pigController) pigController->NotifyWin();
    Invoke("CompleteLevel", kCompleteLevelDelay);
}

void EnemiesManager::CompleteLevel() {
    if (fireWorks) fireWorks->SetActive(true);
    if (LevelManager::Instance) LevelManager::Instance->ShowWinPanel();
}
