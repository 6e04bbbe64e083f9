/*
 * Shows each skill button whose slot the profile marks as unlocked and hides the others; without a
 * profile or its unlock array, all buttons present are hidden.
 */
#include "game/knight/SkillsManager.h"

#include "engine/core/GameObject.h"
#include "game/profile/KnightInfosController.h"

void SkillsManager::Start() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    const auto* owned = profile && profile->isSkillUnlockeds ? profile->isSkillUnlockeds.get() : nullptr;
    const auto buttons = Buttons();
    for (std::size_t slot = 0; slot < buttons.size(); ++slot) {
        if (!buttons[slot]) continue;
        // A slot missing from a short array is not owned.
        buttons[slot]->SetActive(owned && slot < owned->size() && (*owned)[slot]);
    }
}
