/*
 * Runs the stage map and the way out to another scene. Opening the map or pressing an arrow ends
 * in ShowStage, which swaps the visible panel and has ShowLevels set its locks and stars from the
 * profile. A level press passes PrepareLeaving first, then LoadScene shows the loading background
 * and starts the coroutine that works the bar. currentStage keeps the page between openings.
 */
#include "game/menus/UILevelsManager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/menus/LoadingSequence.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/KnightInfosController.h"
#include "game/services/BannerManager.h"
#include "game/services/InterstitialManager.h"

UILevelsManager* UILevelsManager::Instance = nullptr;

using ShopTexts::Show;

UILevelsManager::~UILevelsManager() {
    if (Instance == this) Instance = nullptr;
}

void UILevelsManager::Awake() { Instance = this; }

void UILevelsManager::Start() { currentStage = 1; }

// Gives the address of the member, so a caller can fill the field as well as read it.
eng::GameObject** UILevelsManager::StageField(int stage) {
    eng::GameObject** fields[kStages] = {&imgStage1, &imgStage2, &imgStage3, &imgStage4, &imgStage5};
    if (stage < 1 || stage > kStages) return nullptr;
    return fields[stage - 1];
}

// The lock test comes first, so a refused press leaves the advertisement alone. With mapLevel 7,
// levels 0 to 7 pass and 8 is refused.
bool UILevelsManager::PrepareLeaving(int level) {
    // Without a profile nothing is known to be locked.
    if (const KnightInfosController* profile = KnightInfosController::Instance;
        profile && profile->mapLevel < level)
        return false;
    if (LevelManager::InBattle()) {
        if (InterstitialManager::Instance) InterstitialManager::Instance->DestroyInterstitial();
    } else if (BannerManager::Instance) {
        BannerManager::Instance->DestroyBanner();
    }
    return true;
}

void UILevelsManager::OnButtonLevelPressed(int level) {
    if (!PrepareLeaving(level)) {
        // The lock cover alone left a press unanswered.
        if (const KnightInfosController* profile = KnightInfosController::Instance)
            ShopTexts::Notify(imgNotifyPanel, txtNotify, LockedMessage(level, profile->mapLevel));
        return;
    }
    Show(imgNotifyPanel, false);
    // Scene indices run one ahead of levels: the kingdom (0) loads scene 1, level 1 scene 2 and
    // level 75 scene 76.
    LoadScene(level + 1);
}

std::string UILevelsManager::LockedMessage(int level, int mapLevel) {
    const std::string open = std::to_string(mapLevel);
    // With mapLevel 7, level 8 gives "Win level 7 to open level 8", while level 10 is further off
    // and gets the general message.
    if (level == mapLevel + 1) return "Win level " + open + " to open level " + std::to_string(level);
    return "Level " + std::to_string(level) + " is locked: win level " + open + " to go on";
}

void UILevelsManager::LoadScene(int sceneIndex) {
    Show(imgLoadBG, true);
    StartCoroutine(LoadSceneWithBar(sceneIndex, imgLoadBar));
}

void UILevelsManager::OpenLevels() {
    Show(imgNotifyPanel, false);
    ShowStage(currentStage);
}

void UILevelsManager::OnButtonPreviousStagePressed() {
    // Clamped, not wrapped: a press at stage 1 shows stage 1 again.
    currentStage = std::max(currentStage - 1, 1);
    ShowStage(currentStage);
}

void UILevelsManager::OnButtonNextStagePressed() {
    currentStage = std::min(currentStage + 1, kStages);
    ShowStage(currentStage);
}

void UILevelsManager::ShowStage(int stage) {
    // Hiding every panel first means the previous stage needs no tracking. The loop stays within
    // 1..5, so StageField never returns nullptr here.
    for (int s = 1; s <= kStages; ++s) Show(*StageField(s), false);
    Show(btnPreviousDisable, false);
    Show(btnNextDisable, false);
    if (txtStage) txtStage->SetText("STAGE " + std::to_string(stage));
    eng::GameObject** field = StageField(stage);
    if (!field) return;
    Show(*field, true);
    ShowLevels(stage, *field);
    if (stage == 1) Show(btnPreviousDisable, true);
    if (stage == kStages) Show(btnNextDisable, true);
}

void UILevelsManager::ShowLevels(int stage, eng::GameObject* imgStage) {
    if (!imgStage) return;
    const KnightInfosController* profile = KnightInfosController::Instance;
    // Without a profile only level 1 is drawn open.
    const int mapLevel = profile ? profile->mapLevel : 1;
    const auto* stars = profile && profile->levelStars ? profile->levelStars.get() : nullptr;
    for (std::size_t i = 0; i < imgStage->childCount(); ++i) {
        // Turns a button's place in its panel into the map-wide level number: the first button of
        // stage 2 is 15 * 1 + 0 + 1 = 16, the last of stage 5 is 75.
        const int n = kLevelsPerStage * (stage - 1) + static_cast<int>(i) + 1;
        eng::GameObject& button = imgStage->GetChild(i);
        if (button.childCount() > 1) button.GetChild(1).SetActive(n > mapLevel);
        if (button.childCount() < 3) continue;
        // A star record too short for this level shows it unrated.
        const int s = stars && n >= 1 && static_cast<std::size_t>(n) <= stars->size()
                          ? (*stars)[static_cast<std::size_t>(n - 1)]
                          : 0;
        eng::GameObject& row = button.GetChild(2);
        // Star k lights when the rating exceeds k, so a rating of 2 lights stars 0 and 1 and
        // switches star 2 off.
        for (std::size_t k = 0; k < 3 && k < row.childCount(); ++k)
            row.GetChild(k).SetActive(s > static_cast<int>(k));
    }
}
