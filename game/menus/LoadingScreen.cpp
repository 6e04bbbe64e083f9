#include "game/menus/LoadingScreen.h"

#include "engine/core/Log.h"
#include "game/menus/LoadingSequence.h"
#include "game/profile/Constants.h"
#include "game/profile/SaveLoadSystem.h"

LoadingScreen::LoadingScreen() {
    ExposeMethod("LoadMenu", [this] { LoadMenu(); });
}

void LoadingScreen::Start() {
    MakeSureOfSave();
    Invoke("LoadMenu", kMenuDelay);
}

void LoadingScreen::MakeSureOfSave() {
    // An existing file is never touched here, readable or not: the profile sets a damaged one
    // aside itself before its first save.
    if (!SaveLoadSystem::SaveFileExists()) {
        eng::Log::Debug("Game file does not exist.");
        SaveLoadSystem::SaveGame(Constants::Table().GetDefaultGameInfos());
    }
}

void LoadingScreen::LoadMenu() { StartCoroutine(LoadSceneWithBar(kKingdomScene, imgLoadBar)); }
