/*
 * Prefers the stage map's own way of changing level and falls back to a direct scene switch.
 */
#include "game/menus/LevelSceneLoader.h"

#include "engine/core/SceneManager.h"
#include "game/menus/UILevelsManager.h"

void GoToLevelScene(int level) {
    if (UILevelsManager* levels = UILevelsManager::Instance) {
        levels->OnButtonLevelPressed(level);
        return;
    }
    if (!UILevelsManager::PrepareLeaving(level)) return;
    // Level 0 gives scene 1, the kingdom; level 75 gives scene 76.
    eng::SceneManager::Get().LoadScene(level + 1);
}
