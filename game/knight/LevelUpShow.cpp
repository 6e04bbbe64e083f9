/*
 * Compares the profile's level with the last one seen on every update. A rise restarts the burst,
 * plays the sound and sets a countdown, from which the following updates work out the badge's
 * scale.
 */
#include "game/knight/LevelUpShow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/profile/KnightInfosController.h"
#include "game/services/SoundManager.h"

void LevelUpShow::Start() {
    // Starting from the current level keeps levels gained earlier from being celebrated.
    seenLevel = KnightInfosController::Instance ? KnightInfosController::Instance->level : 0;
}

void LevelUpShow::Update() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    if (profile->level > seenLevel) {
        ++shownCount;
        growLeft = kGrowSeconds;
        if (burst) {
            if (!burst->gameObject().activeSelf()) burst->gameObject().SetActive(true);
            burst->Restart();
        }
        SoundManager::Call(&SoundManager::PlayLevelUpSound);
    }
    seenLevel = profile->level;
    if (growLeft <= 0) return;
    // Unscaled: a level reached as the win panel pauses nothing still settles.
    growLeft = std::max(0.0f, growLeft - eng::Time::unscaledDeltaTime());
    if (!badge) return;
    const float t = 1 - growLeft / kGrowSeconds;  // 0 → 1
    // Half a sine wave: scale 1 at t = 0, 1.6 at t = 0.5, and back to 1 at t = 1.
    const float s = 1 + (kGrowPeak - 1) * std::sin(t * 3.14159265f);
    badge->SetLocalScale({s, s, 1});
}
