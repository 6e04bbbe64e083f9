// The win panel of a real level, won by the bot pressing the HUD's buttons: under the stars
// it counts up to the coins picked up and the experience gained in the level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/bot/LevelRun.h"
#include "game/level/LevelManager.h"
#include "game/menus/WinEarnings.h"
#include "game/profile/KnightInfosController.h"

namespace {

int Shown(const eng::Text& t) {
    const std::size_t plus = t.text().find('+');
    return plus == std::string::npos ? -1 : std::stoi(t.text().substr(plus + 1));
}

TEST(WinEarningsTest, TheWinPanelCountsUpToWhatTheLevelBroughtIn) {
    LevelRun run({.level = 1, .profile = LevelRun::Profile::New});
    KnightInfosController& profile = *KnightInfosController::Instance;
    const int startLevel = profile.level;
    const float startExp = profile.exp;
    const LevelRun::Outcome o = run.Play();
    ASSERT_EQ(o.result, "won");
    ASSERT_GT(o.coins, 0);

    WinEarnings& e = *run.scene().FindComponent<WinEarnings>();
    const eng::Text& coins = *e.txtCoins;
    const eng::Text& exp = *e.txtExp;
    ASSERT_TRUE(LevelManager::Instance->imgWin->activeSelf());
    // Counting: part way after a third of the time, there after all of it.
    for (int i = 0; i < 30; ++i) run.Step();
    EXPECT_GT(Shown(coins), 0);
    EXPECT_LT(Shown(coins), o.coins);
    for (int i = 0; i < 90; ++i) run.Step();
    EXPECT_EQ(coins.text(), "Coins +" + std::to_string(o.coins));
    EXPECT_EQ(Shown(exp), e.expEarned());
    EXPECT_GT(e.expEarned(), 0);
    if (profile.level == startLevel) {
        EXPECT_NEAR(static_cast<float>(e.expEarned()), profile.exp - startExp, 0.5f) << "no level-up";
    }
    EXPECT_FALSE(LevelManager::Instance->btnToKingDom->activeSelf()) << "the buttons' timing is unchanged";
}

}  // namespace
