/*
 * Loads the scene of a map level unless the profile has not reached that level, releasing the
 * current scene's ad first.
 */
#include "game/level/LevelSceneLoader.h"

#include "engine/core/SceneManager.h"
#include "game/level/LevelManager.h"
#include "game/profile/KnightInfosController.h"
#include "game/services/BannerManager.h"
#include "game/services/InterstitialManager.h"

void GoToLevelScene(int level) {
    // With mapLevel 5, level 5 loads and level 6 is ignored; without a profile no level is locked.
    if (KnightInfosController* profile = KnightInfosController::Instance;
        profile && profile->mapLevel < level)
        return;
    const bool inLevel = LevelManager::Instance && LevelManager::Instance->level != 0;
    if (inLevel) {
        if (InterstitialManager::Instance) InterstitialManager::Instance->DestroyInterstitial();
    } else if (BannerManager::Instance) {
        BannerManager::Instance->DestroyBanner();
    }
    eng::SceneManager::Get().LoadScene(level + 1);
}
