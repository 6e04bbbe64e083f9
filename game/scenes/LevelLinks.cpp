#include "game/scenes/LevelLinks.h"

#include "game/level/LevelManager.h"
#include "game/menus/LevelSceneLoader.h"
#include "game/menus/StarsController.h"
#include "game/services/RewardManager.h"
#include "game/services/SoundManager.h"

namespace LevelLinks {

void Link(LevelManager& level) {
    level.showStars = [](int totalStars) {
        // The kingdom has no stars display.
        if (StarsController::Instance) StarsController::Instance->ShowStars(totalStars);
    };
    level.goToLevel = &GoToLevelScene;
}

void Link(SoundManager& sound) { sound.inBattle = &LevelManager::InBattle; }

void Link(RewardManager& reward) {
    reward.inBattle = &LevelManager::InBattle;
    // Only asked in a battle, where the live level manager exists.
    reward.onRevive = [] { LevelManager::Instance->CompleteWatchingVideoReward(); };
    reward.onReviveClosed = [] { LevelManager::Instance->CloseVideoRewardAd(); };
}

}  // namespace LevelLinks
