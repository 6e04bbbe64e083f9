/*
 * Fills the callback fields of the level, its waves, the castle warnings, the sound and the
 * rewards with captureless lambdas and plain function pointers. The lambdas look up the live
 * objects when they run, through static Instance pointers or a search of the scene, so linking may
 * come before the knight or the castle exists. Linking again overwrites the same fields.
 */
#include "game/scenes/LevelLinks.h"

#include <vector>

#include "engine/core/Scene.h"
#include "game/enemies/EnemyBase.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/CastleWarnings.h"
#include "game/level/EnemiesManager.h"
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
    // Each reaches the live knight when it runs; a scene without one skips them.
    level.knight.makeUnhurtable = [] {
        if (KnightController::Instance) KnightController::Instance->canBeHurted = false;
    };
    level.knight.stopWalking = [] {
        if (KnightController* knight = KnightController::Instance) {
            // Both directions are cleared, as either may be held when this runs.
            knight->isButtonMoveLeftPressed = false;
            knight->isButtonMoveRightPressed = false;
        }
    };
    level.knight.standUp = [] {
        if (KnightController::Instance) KnightController::Instance->ResetValues();
    };
    level.knight.shield = [] {
        if (KnightController::Instance) KnightController::Instance->ActivateProtection(true);
    };
    // Current health over start health, so an unharmed castle gives 1. With no castle or a start
    // health of 0 it gives 0, which also avoids dividing by zero.
    level.castle.healthShare = []() -> float {
        const CastleController* c = CastleController::Instance;
        return c && c->GetStartHealth() > 0 ? c->GetHealth() / c->GetStartHealth() : 0.0f;
    };
    level.castle.revive = [] {
        if (CastleController::Instance) CastleController::Instance->Revive();
    };
    // The caller chooses the kind of shield here, while the knight's hook passes a fixed true.
    level.castle.shield = [](bool forAWhile) {
        if (CastleController::Instance) CastleController::Instance->ActivateProtection(forAWhile);
    };
    level.allWagesBeaten = [] {
        // Without a waves manager the answer is false, so such a scene doesn't count as beaten.
        return EnemiesManager::Instance && EnemiesManager::Instance->AreAllWagesDefeated();
    };
}

void Link(EnemiesManager& waves) {
    waves.onWageBeaten = [] {
        if (KnightController::Instance) KnightController::Instance->ExpressEmotion();
    };
}

void Link(CastleWarnings& warnings) {
    warnings.findFoes = [](eng::Scene& scene, std::vector<CastleWarnings::Foe>& foes) {
        std::vector<EnemyBase*> all;
        scene.FindComponents(all);
        // Foes are appended without clearing the list. Each entry holds the addresses of the
        // enemy's flags, so it follows later changes but must not outlive the enemy.
        for (const EnemyBase* e : all) foes.push_back({&e->gameObject(), &e->isAttacking, &e->isDead});
    };
}

// The function is stored, not its result, so the answer is worked out at each call.
void Link(SoundManager& sound) { sound.inBattle = &LevelManager::InBattle; }

void Link(RewardManager& reward) {
    reward.inBattle = &LevelManager::InBattle;
    // Only asked in a battle, where the live level manager exists.
    reward.onRevive = [] { LevelManager::Instance->CompleteWatchingVideoReward(); };
    reward.onReviveClosed = [] { LevelManager::Instance->CloseVideoRewardAd(); };
}

}  // namespace LevelLinks
