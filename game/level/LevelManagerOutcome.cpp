// The end of a level: win panel and stars, lose panel and the revive, pause and exit.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/services/InterstitialManager.h"
#include "game/services/NetWorkManager.h"
#include "game/services/RewardManager.h"
#include "game/services/SoundManager.h"

namespace {

constexpr double kThreeStarShare = 0.8;
constexpr float kTwoStarShare = 0.5f;

void Show(eng::GameObject* panel, bool on) {
    if (panel) panel->SetActive(on);
}

}  // namespace

int LevelManager::GetLevelStars() const {
    // Without a castle (scenes built in part) a won level still earns its one star.
    if (!Linked(castle.healthShare, "castle.healthShare")) return 1;
    const float share = castle.healthShare();
    // In double, so that 80 of 100 (0.8f, a hair above 0.8) still earns three stars.
    if (static_cast<double>(share) >= kThreeStarShare) return 3;
    if (share >= kTwoStarShare) return 2;
    return 1;
}

void LevelManager::SetIsWon() {
    isWon = true;
    // The battle is decided: a blow still on its way (an arrow, a thrown axe) in the seconds
    // before the win panel must not fell the knight or the castle and turn the won level into
    // one neither won nor lost.
    if (Linked(knight.makeUnhurtable, "knight.makeUnhurtable")) knight.makeUnhurtable();
    if (Linked(castle.shield, "castle.shield")) castle.shield(false);
}

void LevelManager::ShowWinPanel() {
    if (isCastleDead || isKnightDead) return;

    const int stars = GetLevelStars();
    if (KnightInfosController* profile = KnightInfosController::Instance) {
        const int maxMapLevel = Constants::Table().MAX_MAP_LEVEL;
        // Only the furthest open level opens the next; replaying an older one opens nothing.
        if (level == profile->mapLevel && level < maxMapLevel) ++profile->mapLevel;
        if (profile->levelStars && level >= 1 &&
            static_cast<std::size_t>(level) <= profile->levelStars->size()) {
            int& best = (*profile->levelStars)[static_cast<std::size_t>(level - 1)];
            if (best < stars) best = stars;
        }
        profile->SaveGame();
        endSaved = true;
    }

    if (Linked(knight.stopWalking, "knight.stopWalking")) knight.stopWalking();

    Show(uiBackground, false);
    Show(imgWin, true);
    StartCoroutine(ShowStars(stars, kStarsDelay));
    Invoke("ShowInterstitialAd", kInterstitialDelay);
    Invoke("ShowWinButtons", kWinButtonsDelay);

    SoundManager::Call(&SoundManager::MuteMusicSource);
    SoundManager::Call(&SoundManager::PlayWinSound);
}

eng::Routine LevelManager::ShowStars(int totalStars, float delayTime) {
    co_await eng::WaitForSeconds{delayTime};
    if (Linked(showStars, "showStars")) showStars(totalStars);
}

void LevelManager::ShowInterstitialAd() {
    if (isUsedRevive) return;
    if (InterstitialManager::Instance) InterstitialManager::Instance->ShowAd();
    FollowAdScreen();
}

void LevelManager::ShowWinButtons() {
    Show(btnToKingDom, true);
    Show(btnRetry, true);
    Show(btnNext, true);
}

void LevelManager::ShowLostPanel() {
    Show(imgLose, true);
    Invoke("ShowLoseButtons", kLoseButtonsDelay);
    SoundManager::Call(&SoundManager::MuteMusicSource);
    SoundManager::Call(&SoundManager::PlayDefeatSound);
}

void LevelManager::ShowLoseButtons() {
    const bool offered =
        !isUsedRevive && NetWorkManager::Instance && NetWorkManager::Instance->IsNetworkAvailable();
    Show(imgWatchAd, offered);
    Show(btnWatchAd, offered);
    Show(btnToKingDomLower, offered);
    Show(btnToKingDomUpper, !offered);
    Show(btnRetryLower, offered);
    Show(btnRetryUpper, !offered);
    ShowLostBy(!offered);
}

void LevelManager::ShowLostBy(bool on) {
    if (!txtLostBy) return;
    if (on) txtLostBy->SetText(isCastleDead ? "The castle has fallen" : "The knight has fallen");
    Show(&txtLostBy->gameObject(), on);
}

void LevelManager::CompleteWatchingVideoReward() {
    isUsedRevive = true;
    if (isCastleDead) {
        if (Linked(castle.revive, "castle.revive")) castle.revive();
    } else if (isKnightDead) {
        if (Linked(knight.standUp, "knight.standUp")) knight.standUp();
    }
    isCastleDead = false;
    isKnightDead = false;
    // The level goes on; its end saves again.
    endSaved = false;

    if (Linked(castle.shield, "castle.shield")) castle.shield(true);
    if (Linked(knight.shield, "knight.shield")) knight.shield();

    Show(imgWatchAd, false);
    Show(btnWatchAd, false);
    Show(btnToKingDomLower, false);
    Show(btnToKingDomUpper, false);
    Show(btnRetryLower, false);
    Show(btnRetryUpper, false);
    ShowLostBy(false);
    Show(imgLose, false);

    // The waves ran out while the castle was down: the victory held back is granted now.
    if (Linked(allWagesBeaten, "allWagesBeaten") && allWagesBeaten()) ShowWinPanel();

    SoundManager::Call(&SoundManager::UnMuteMusicSource);
}

void LevelManager::CloseVideoRewardAd() {
    if (isUsedRevive) return;
    Show(imgWatchAd, false);
    Show(btnWatchAd, false);
    Show(btnToKingDomLower, false);
    Show(btnToKingDomUpper, true);
    Show(btnRetryLower, false);
    Show(btnRetryUpper, true);
    ShowLostBy(true);
}

void LevelManager::OnButtonPausePressed() {
    if (isWon) return;
    eng::Time::SetTimeScale(0);
    // The opening board is wider than the pause panel and would show round it; it is only
    // a title, and its own timer would hide it a moment later anyway.
    Show(startBackground, false);
    Show(pauseBackground, true);
}

void LevelManager::OnButtonResumePressed() {
    eng::Time::SetTimeScale(1);
    Show(pauseBackground, false);
    // Changes made while paused in the kingdom (the volumes) reach the file; a level saves
    // at its end instead.
    if (level == 0 && KnightInfosController::Instance) KnightInfosController::Instance->SaveGame();
}

void LevelManager::OnButtonExitPressed() {
    eng::Time::SetTimeScale(1);
    // Volumes just set in the pause panel would be lost with the level otherwise.
    SoundManager::Call(&SoundManager::SaveVolumes);
    if (Linked(goToLevel, "goToLevel")) goToLevel(0);
}

void LevelManager::OnButtonWatchAdPressed() {
    if (RewardManager::Instance) RewardManager::Instance->ShowAd();
    FollowAdScreen();
}

// ---- Holds on play ----

void LevelManager::Update() { FollowAdScreen(); }

void LevelManager::FollowAdScreen() {
    if (level == 0) return;
    const bool adUp = (InterstitialManager::Instance && InterstitialManager::Instance->IsShowing()) ||
                      (RewardManager::Instance && RewardManager::Instance->IsShowing());
    if (adUp == heldForAd) return;
    heldForAd = adUp;
    for (eng::CanvasGroup* group : inputUnderAds)
        if (group) group->SetInteractable(!adUp);
    if (adUp) {
        eng::Time::SetTimeScale(0);
        return;
    }
    // A pause asked for under the ad (the window lost focus) outlasts it.
    const bool paused = pauseBackground && pauseBackground->activeSelf();
    if (!paused) eng::Time::SetTimeScale(1);
}

void LevelManager::OnButtonQuitPressed() { eng::PlatformEvents::RequestQuit(); }

void LevelManager::OnQuit() {
    if (level == 0 && KnightInfosController::Instance)
        KnightInfosController::Instance->SaveGame();
    else if (level != 0)
        SoundManager::Call(&SoundManager::SaveVolumes);
}

void LevelManager::OnFocusChanged(bool focused) {
    if (focused || level == 0) return;
    OnButtonPausePressed();
}
