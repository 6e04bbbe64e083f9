/*
 * Measures the coins and experience gained since Start and counts them up on the panel. Update
 * follows the profile each frame until the panel is visible, then freezes both totals and steps
 * the texts from zero to the full amounts.
 */
#include "game/menus/WinEarnings.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/profile/KnightInfosController.h"

void WinEarnings::Start() {
    const KnightInfosController* p = KnightInfosController::Instance;
    if (!p) return;
    startCoins_ = p->totalCoins;
    lastLevel_ = p->level;
    lastExp_ = p->exp;
    lastLevelExp_ = p->currentLevelExp;
}

int WinEarnings::coinsEarned() const {
    const KnightInfosController* p = KnightInfosController::Instance;
    // Spending below the starting purse shows as zero, not as a loss.
    return p ? std::max(0, p->totalCoins - startCoins_) : 0;
}

// The profile keeps only the experience into the current level; a level-up spends what the
// level needed and keeps the rest, so the gain is pieced together frame by frame.
void WinEarnings::FollowExp() {
    const KnightInfosController* p = KnightInfosController::Instance;
    if (!p) return;
    // For a level that needed 100, going from 80 to 30 in the next level adds (100 - 80) + 30 =
    // 50.
    if (p->level != lastLevel_)
        expGained_ += (lastLevelExp_ - lastExp_) + p->exp;
    else if (p->exp > lastExp_)
        expGained_ += p->exp - lastExp_;
    lastLevel_ = p->level;
    lastExp_ = p->exp;
    lastLevelExp_ = p->currentLevelExp;
}

void WinEarnings::Update() {
    if (!counting_) {
        // Runs before the panel test, so experience granted in the frame the panel appears still
        // counts.
        FollowExp();
        if (!panel || !panel->activeInHierarchy()) return;
        counting_ = true;
        finalCoins_ = coinsEarned();
        finalExp_ = expEarned();
        Show(0);
        return;
    }
    if (shownStep_ >= kCountSteps) return;
    countTime_ += eng::Time::deltaTime();
    // A long frame can skip steps, but the cap makes the count end exactly on the last one.
    Show(std::min(kCountSteps, static_cast<int>(countTime_ / kCountSeconds * kCountSteps)));
}

void WinEarnings::Show(int step) {
    if (step == shownStep_) return;
    shownStep_ = step;
    const auto part = [step](int total) {
        // Multiplies before dividing, in a wider type so large totals don't overflow; the last
        // step gives the exact total.
        return static_cast<int>(static_cast<long long>(total) * step / kCountSteps);
    };
    char buf[48];
    if (txtCoins) {
        std::snprintf(buf, sizeof buf, "Coins +%d", part(finalCoins_));
        txtCoins->SetText(buf);
    }
    if (txtExp) {
        std::snprintf(buf, sizeof buf, "Experience +%d", part(finalExp_));
        txtExp->SetText(buf);
    }
}
